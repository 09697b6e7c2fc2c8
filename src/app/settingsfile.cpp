#include "app/settingsfile.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include "options/settings.h"

namespace pelmo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TemporaryMark = ".saving-";

// ".pelmo.ini.saving-": hidden, and named after the file it is to replace.
std::string temporaryPrefix(const FilePath& target) {
    return '.' + target.filename().string() + std::string(TemporaryMark);
}

std::string describe(const FilePath& file, std::string_view what) { return file.string() + ": " + std::string(what); }
std::string describe(const FilePath& file, int error) { return describe(file, std::generic_category().message(error)); }

// A new, empty temporary file beside `target`, or -1 with errno set. Its name carries the
// process id, so that one left by a killed process can be told from one being written.
int createTemporary(const FilePath& target, FilePath& name) {
    static std::atomic<unsigned> serial = 0;
    const std::string prefix = temporaryPrefix(target) + std::to_string(::getpid()) + '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.parent_path() / (prefix + std::to_string(serial++));
        // The mode the umask leaves, as for any new file the user makes.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes a renamed file's new name last through a power cut; nothing depends on it succeeding.
void syncDirectory(const FilePath& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Closes `fd` after a failure with `error`, which it returns.
int closeAfter(int fd, int error, const FileCalls& calls) {
    calls.close ? calls.close(fd) : ::close(fd);
    return error;
}

// Writes every byte into the open file, brings it to the disk and closes it: 0 when all of that
// worked, else the error, with the file closed all the same. Each step is checked: a buffered
// write that fails late (a full disk, a network file system) shows only at fsync or close, and the
// file must then not take the name.
int fillAndClose(int fd, std::string_view bytes, const FileCalls& calls) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = calls.write ? calls.write(fd, bytes.data() + done, bytes.size() - done)
                                      : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return closeAfter(fd, n < 0 ? errno : EIO, calls);
        done += static_cast<std::size_t>(n);
    }
    if ((calls.fsync ? calls.fsync(fd) : ::fsync(fd)) != 0) return closeAfter(fd, errno, calls);
    // The descriptor is gone whatever close answers; a failure still means the bytes may not be there.
    if ((calls.close ? calls.close(fd) : ::close(fd)) != 0) return errno;
    return 0;
}

bool processIsGone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

void removeStaleTemporariesOf(const FilePath& target) {
    const std::string prefix = temporaryPrefix(target);
    const FilePath dir = target.parent_path().empty() ? FilePath(".") : target.parent_path();
    std::error_code error;
    for (auto entry = fs::directory_iterator(dir, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix) || !entry->is_regular_file(error)) continue;
        pid_t pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto [end, parseError] = std::from_chars(digits, name.data() + name.size(), pid);
        if (parseError != std::errc() || end == digits || *end != '-') continue;
        std::error_code ignored;
        if (processIsGone(pid)) fs::remove(entry->path(), ignored);
    }
}

}  // namespace

std::optional<SaveFailure> saveFile(const FilePath& file, std::string_view bytes, const FileCalls& calls) {
    FilePath target = file;
    struct stat old {};
    const bool replacing = ::lstat(file.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) return SaveFailure{describe(file, errno)};
    if (replacing && S_ISLNK(old.st_mode)) {
        std::error_code error;
        target = fs::canonical(file, error);
        if (error) return SaveFailure{describe(file, "a link to nothing that can be written, left as it is"), true};
        if (::stat(target.c_str(), &old) != 0) return SaveFailure{describe(target, errno), true};
    }
    // A directory, a device or a pipe is never ours to replace (a link to /dev/null says "keep no settings").
    if (replacing && !S_ISREG(old.st_mode))
        return SaveFailure{
            describe(file, target == file ? "not a regular file, left as it is"
                                          : "a link to something other than a regular file, left as it is"),
            true};
    // A file that may not be written is meant to stay as it is.
    if (replacing && ::access(target.c_str(), W_OK) != 0) return SaveFailure{describe(target, errno)};
    if (!replacing && !target.parent_path().empty()) {
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (error) return SaveFailure{describe(target.parent_path(), error.message())};
    }

    FilePath temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) return SaveFailure{describe(target, errno)};
    int error = (replacing && ::fchmod(fd, old.st_mode & 0777) != 0) ? closeAfter(fd, errno, calls)
                                                                     : fillAndClose(fd, bytes, calls);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return SaveFailure{describe(target, error)};
    }
    syncDirectory(target.parent_path());
    return std::nullopt;
}

std::optional<std::string> readFile(const FilePath& file, std::size_t limit, std::string* failure) {
    // Looked at before it is opened: opening a device can change it, and a FIFO would stall.
    struct stat info {};
    int error = ::stat(file.c_str(), &info) != 0 ? errno : 0;
    std::optional<std::string> bytes;
    const int fd = error || !S_ISREG(info.st_mode) ? -1 : ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && error == 0 && S_ISREG(info.st_mode)) error = errno;
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.emplace();
        char buffer[4096];
        while (bytes->size() < limit) {
            const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes->size()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = errno;
                bytes.reset();
            }
            if (n <= 0) break;
            bytes->append(buffer, static_cast<std::size_t>(n));
        }
    }
    if (fd >= 0) ::close(fd);
    // Nothing there is no failure: the settings then simply start from their defaults.
    if (failure) *failure = error == 0 || error == ENOENT || error == ENOTDIR ? "" : describe(file, error);
    return bytes;
}

void removeStaleTemporaries(const FilePath& file) {
    removeStaleTemporariesOf(file);
    // Saves through a link write beside the file it names.
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(file, error))) {
        const FilePath target = fs::canonical(file, error);
        if (!error) removeStaleTemporariesOf(target);
    }
}

FilePath programDirectory() {
    std::error_code error;
    const FilePath executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) return executable.parent_path();
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

FilePath userConfigDirectory() {
    // As the XDG base directory rules say, and as QStandardPaths finds it, but kept as bytes.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/') return FilePath(configHome) / "pelmo";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir ? user->pw_dir : "/";
    }
    return FilePath(home) / ".config" / "pelmo";
}

bool readsBeside(const PlaceFacts& beside, const PlaceFacts& perUser) {
    if (writesBeside(beside)) return true;
    // Nothing per user yet: the files beside the program, if any, hold the only settings there are.
    if (!perUser.holdsFiles) return beside.holdsFiles;
    // Written per user since they could not be replaced, unless somebody has put new ones there.
    return beside.newest && perUser.newest && *beside.newest > *perUser.newest;
}

PlaceFacts placeFacts(const FilePath& dir, const std::vector<FilePath>& names) {
    PlaceFacts facts;
    for (const FilePath& name : names) {
        const FilePath file = dir / name;
        struct stat info {};
        // Anything but a regular file is left alone where it is, and stands for no settings.
        if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        facts.holdsFiles = true;
        const std::int64_t written = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        facts.newest = std::max(facts.newest.value_or(written), written);
        std::string unreadable;
        if (!facts.refusal.empty()) continue;
        if (::access(file.c_str(), W_OK) != 0)
            facts.refusal = describe(file, errno);
        else if (!readFile(file, 1, &unreadable) && !unreadable.empty())
            facts.refusal = unreadable;
    }
    // Trying is the only honest test of whether files can be made there: permissions, read-only
    // mounts, ACLs, a full disk and a table of inodes used up all answer it.
    FilePath probe;
    const int fd = facts.refusal.empty() ? createTemporary(dir / names.front(), probe) : -1;
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
    } else if (facts.refusal.empty()) {
        facts.refusal = describe(dir / names.front(), errno);
    }
    return facts;
}

SettingsFile::SettingsFile(const FilePath& programDir, const FilePath& userDir, const FilePath& name,
                           std::vector<FilePath> companions)
    : beside_(programDir / name), perUser_(userDir / name), names_(std::move(companions)) {
    names_.insert(names_.begin(), name);
    for (const FilePath& each : names_) {
        removeStaleTemporaries(programDir / each);
        removeStaleTemporaries(userDir / each);
    }
    current_ = readsBeside(placeFacts(programDir, names_), placeFacts(userDir, names_)) ? beside_ : perUser_;
}

SettingsFile::SettingsFile(const FilePath& file)
    : beside_(file), perUser_(file), current_(file), names_{file.filename()} {}

SettingsFile SettingsFile::sibling(const FilePath& name) const {
    SettingsFile other(current_.parent_path() / name);
    other.beside_ = beside_.parent_path() / name;
    other.perUser_ = perUser_.parent_path() / name;
    other.names_ = names_;
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) {
        other.names_.push_back(name);
        removeStaleTemporaries(other.beside_);
        removeStaleTemporaries(other.perUser_);
    }
    other.calls_ = calls_;
    return other;
}

std::optional<std::string> SettingsFile::read(std::size_t limit, std::string* failure) const {
    return readFile(current_, limit, failure);
}

bool SettingsFile::holds(std::string_view bytes) const {
    const std::optional<std::string> now = read(bytes.size() + 1);
    return now && *now == bytes;
}

std::optional<std::string> SettingsFile::write(std::string_view bytes) {
    keptPerUser_.clear();
    std::string unreadable;
    const auto save = [&](const FilePath& file) -> std::optional<std::string> {
        // What could not be read may hold settings that nobody has seen yet.
        if (!readFile(file, 1, &unreadable) && !unreadable.empty()) return unreadable + ", left as it is";
        const std::optional<SaveFailure> failure = saveFile(file, bytes, calls_);
        if (!failure) current_ = file;
        return failure ? std::optional(failure->reason) : std::nullopt;
    };
    if (perUser_ == beside_) return save(beside_);
    const PlaceFacts beside = placeFacts(beside_.parent_path(), names_);
    // A save beside the program that fails there (a full disk) is said, not hidden per user,
    // where the next start would not look for it.
    if (writesBeside(beside)) return save(beside_);
    const std::optional<std::string> failure = save(perUser_);
    if (failure) return beside.refusal + "; " + *failure;
    if (beside.holdsFiles) keptPerUser_ = beside.refusal;
    return std::nullopt;
}

SettingsFile programSettings() {
    return SettingsFile(programDirectory(), userConfigDirectory(), "pelmo.ini", {"pelmo.conf"});
}

Options loadOptions(const SettingsFile& file, std::string* failure) {
    // Nine items are all we read; no hand-edited file needs more than the limit to hold them.
    const std::optional<std::string> bytes = file.read(SettingsFile::SizeLimit, failure);
    return bytes ? readSettings(*bytes) : defaultOptions();
}

}  // namespace pelmo
