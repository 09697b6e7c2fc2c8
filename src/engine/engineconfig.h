#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/session.h"

namespace pelmo {

// The engine that pelmo.conf names and how it runs. None of it has a menu item: a person who
// wants another engine, more threads or a longer search writes these keys by hand.
struct EngineConfig {
    std::optional<std::string> program;  // `engine`: a path, or a name looked up on PATH
    std::optional<int> threads;          // `engineThreads`
    std::optional<int> hashMb;           // `engineHash`, in megabytes
    std::optional<int> searchSeconds;    // `engineSeconds`: the longest search of one position

    // What the engine session gets: the defaults where a key is missing.
    EngineSettings settings() const;

    friend bool operator==(const EngineConfig&, const EngineConfig&) = default;
};

// The engine keys of the bytes of a pelmo.conf, read in the INI form as its options are; a key
// missing or out of its range, or a damaged file, leaves the default.
EngineConfig readEngineConfig(std::string_view bytes);

// The lines of pelmo.conf that keep the keys given, so that the window writing its options
// does not lose what a person wrote by hand.
std::string writeEngineConfig(const EngineConfig& config);

}  // namespace pelmo
