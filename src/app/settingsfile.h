#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "options/options.h"
#include "options/settings.h"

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
// that can be read; nothing for anything else, which might stall or change when opened. When
// `failure` is given, it says why a file that is there could not be read, and is left empty
// for a file that is missing or is no regular file.
std::optional<std::string> readFile(const FilePath& file, std::size_t limit, std::string* failure = nullptr);

// Removes the temporary files that saves of `file` left behind when they were killed part-way.
// A temporary file of a process that still runs is being written and stays.
void removeStaleTemporaries(const FilePath& file);

// The directory that holds the running program, and the per-user configuration directory of
// this program ($XDG_CONFIG_HOME/pelmo or ~/.config/pelmo), both as the bytes the system gave.
FilePath programDirectory();
FilePath userConfigDirectory();

// What one of the two places of the settings files holds, as start-up and every save find it.
struct PlaceFacts {
    // Why the settings files cannot be replaced there: no file can be made in the directory, or
    // one of them cannot be written or read. Empty when they can.
    std::string refusal;
    bool holdsFiles = false;             // one of the settings files is there, as a regular file
    std::optional<std::int64_t> newest;  // when the latest of them was written, in ns since the epoch
};

// The one rule for where the settings are: beside the program while they can be replaced
// there, so that a copy carried elsewhere keeps its own. Otherwise they are written per user,
// and read from there once that holds any, unless the files beside the program were written later.
bool readsBeside(const PlaceFacts& beside, const PlaceFacts& perUser);
inline bool writesBeside(const PlaceFacts& beside) { return beside.refusal.empty(); }

// What `dir` holds of the settings files `names`.
PlaceFacts placeFacts(const FilePath& dir, const std::vector<FilePath>& names);

// A settings file of the program. It lives beside the program, so that a copy carried
// elsewhere keeps its settings, and in the per-user directory when it cannot be replaced there.
// The settings files of the program go together: each follows the rule above for all of them.
class SettingsFile {
public:
    static constexpr std::size_t SizeLimit = SettingsSizeLimit;

    // `name` in `programDir` or in `userDir`, kept together with the files `companions`, as
    // readsBeside() says. Stale temporary files of both are removed.
    SettingsFile(const FilePath& programDir, const FilePath& userDir, const FilePath& name,
                 std::vector<FilePath> companions = {});
    // Exactly this file.
    explicit SettingsFile(const FilePath& file);

    // The file `name` that goes with this one: in the same two places, and chosen where this one is.
    SettingsFile sibling(const FilePath& name) const;

    // The file that holds the settings: the one read at start-up, or the one last written.
    const FilePath& path() const { return current_; }

    // At most `limit` bytes of the file, when it can be read; see readFile() for `failure`.
    std::optional<std::string> read(std::size_t limit, std::string* failure = nullptr) const;
    // Whether the file holds exactly `bytes`.
    bool holds(std::string_view bytes) const;
    // Writes `bytes` beside the program when the settings can be replaced there, otherwise per
    // user. A file that is there but cannot be read is never written over. On failure, why.
    std::optional<std::string> write(std::string_view bytes);
    // Why the last write went to the per-user directory although settings files stand beside the
    // program; empty when it did not.
    const std::string& keptPerUser() const { return keptPerUser_; }

    // The calls that saves make (tests put in ones that fail); the system's own by default.
    void useFileCalls(FileCalls calls) { calls_ = std::move(calls); }

private:
    FilePath beside_;
    FilePath perUser_;
    FilePath current_;
    // This file's name and those of the files kept with it.
    std::vector<FilePath> names_;
    std::string keptPerUser_;
    FileCalls calls_;
};

// pelmo.ini of the running program where the place rule puts it, with pelmo.conf kept together with it.
SettingsFile programSettings();

// The options kept in pelmo.ini; the defaults when it cannot be read, and then `failure`, when
// given, says why, if the file is there.
Options loadOptions(const SettingsFile& file, std::string* failure = nullptr);

}  // namespace pelmo
