#pragma once

#include <optional>
#include <string>

#include "app/settingsfile.h"
#include "engine/engineconfig.h"
#include "options/options.h"
#include "position/happened.h"

namespace pelmo {

// pelmo.ini and pelmo.conf beside it: the options read from them at start-up and written into
// them as they change and on closing. Whatever goes wrong with them is said on standard error,
// and each kind of trouble once as the title's message, which load() and keep() return.
class OptionFiles {
public:
    // `settings` is pelmo.ini; pelmo.conf goes with it, in the same place.
    explicit OptionFiles(const SettingsFile& settings);

    struct Loaded {
        Options options;
        std::optional<Happened::What> message;  // a file there could not be read
    };
    // The options the files hold; the defaults for what cannot be read, which is then never
    // written over.
    Loaded load();

    // Writes the options into both files; with `evenWhenKept` also into a file that holds them
    // already. The message for trouble that has not been said before.
    std::optional<Happened::What> keep(const Options& options, bool evenWhenKept = false);

    // pelmo.conf's engine keys as load() found them; written back with the options, unchanged.
    const EngineConfig& engine() const { return engine_; }

private:
    SettingsFile preferences_;
    SettingsFile settings_;
    EngineConfig engine_;
    bool toldUnsaved_ = false;
    bool toldPerUser_ = false;
};

}  // namespace pelmo
