#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "options/options.h"

namespace pelmo {

// Paths are bytes: a directory name need not be valid UTF-8, and Qt's strings do not carry
// such a name back to the file system unchanged.
using FilePath = std::filesystem::path;

// Why a file could not be saved.
struct SaveFailure {
    std::string reason;  // the path and what went wrong, for a person to read
    // The name is taken by something other than a regular file (a directory, a device, a link
    // to one or to nothing). It is left alone, and no other place should stand in for it.
    bool leftAlone = false;
};

// The one call that moves bytes into an open file; tests put in one that fails part-way.
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
// The calls that fill an open file and finish it; an empty one is the system's own (::write,
// ::fsync, ::close). Tests put in ones that fail.
struct FileCalls {
    WriteCall write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
};

// Replaces `file` with `bytes` so that a crash, a kill or a full disk leaves the old file or
// the new one, never a part: the bytes go into a temporary file beside it and reach the disk
// before it takes the name. Through a link, the regular file that the link names is replaced
// and the link stays. A missing directory is made. `write` defaults to ::write.
std::optional<SaveFailure> saveFile(const FilePath& file, std::string_view bytes, const FileCalls& calls);
inline std::optional<SaveFailure> saveFile(const FilePath& file, std::string_view bytes, const WriteCall& write = {}) {
    return saveFile(file, bytes, FileCalls{write, {}, {}});
}

// At most `limit` bytes from the start of `file`, when it is a regular file (a link followed)
// that can be read; nothing for anything else, which might stall or change when opened.
std::optional<std::string> readFile(const FilePath& file, std::size_t limit);

// Removes the temporary files that saves of `file` left behind when they were killed part-way.
// A temporary file of a process that still runs is being written and stays.
void removeStaleTemporaries(const FilePath& file);

// The directory that holds the running program, and the per-user configuration directory of
// this program ($XDG_CONFIG_HOME/pelmo or ~/.config/pelmo), both as the bytes the system gave.
FilePath programDirectory();
FilePath userConfigDirectory();

// A settings file of the program. It lives beside the program, so that a copy carried
// elsewhere keeps its settings, and in the per-user directory when it cannot be written there.
class SettingsFile {
public:
    // The most that is read of either settings file: a few short lines are all they ever need to
    // hold, and a file of any size could otherwise be asked for.
    static constexpr std::size_t SizeLimit = 1 << 20;

    // `name` in `programDir` or in `userDir`. The file beside the program is read whenever it
    // can be, unless the program's directory cannot be written and a per-user file exists,
    // which then holds the later settings. Stale temporary files of both are removed.
    SettingsFile(const FilePath& programDir, const FilePath& userDir, const FilePath& name);
    // Exactly this file.
    explicit SettingsFile(const FilePath& file);

    // The file `name` that goes with this one: in the same two places, and chosen where this one is.
    SettingsFile sibling(const FilePath& name) const;

    // The file that holds the settings: the one read at start-up, or the one last written.
    const FilePath& path() const { return current_; }

    // At most `limit` bytes of the file, when it can be read.
    std::optional<std::string> read(std::size_t limit) const;
    // Whether the file holds exactly `bytes`.
    bool holds(std::string_view bytes) const;
    // Writes `bytes` beside the program when that works, otherwise per user. On failure, why,
    // for every place tried.
    std::optional<std::string> write(std::string_view bytes);

private:
    FilePath beside_;
    FilePath perUser_;
    FilePath current_;
};

// The options kept in pelmo.ini; the defaults when it cannot be read.
Options loadOptions(const SettingsFile& file);

}  // namespace pelmo
