/*
 * Checks where pelmo.ini and pelmo.conf are read from and written to: beside the program or in the
 * per-user directory. It also checks that saveFile replaces a file only through a temporary whose
 * name holds '.saving-'. The window tests drive MainWindow through its menu actions and compare
 * the bytes on disk with writeSettings or writePreferences after each change and at close. The
 * later groups build real trees in a Scratch directory, using links, fifos, device nodes, tmpfs
 * mounts and read-only bind mounts, and hand saveFile write, fsync or close calls that fail
 * part-way. Snapshots taken before and after show that a failed save leaves every entry as it was.
 * Tests that need root to mount or to make a device skip themselves.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "app/mainwindow.h"
#include "app/settingsfile.h"
#include "options/preferences.h"
#include "options/settings.h"

using namespace pelmo;

namespace {

// An unopenable file gives an empty array, so a missing file and an empty one compare alike.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
// failed open.
void writeFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The FilePath is made from the locally encoded bytes of the Qt path, so names that are not valid
// text keep their bytes.
FilePath bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

Options load(const QString& path) { return loadOptions(pelmo::SettingsFile(bytes(path))); }

// Reduces a SaveFailure to its reason, or nullopt on success, so a failed assertion can print why.
std::optional<std::string> save(const QString& path, const Options& options) {
    const std::optional<SaveFailure> failure = saveFile(bytes(path), writeSettings(options));
    return failure ? std::optional(failure->reason) : std::nullopt;
}

class SettingsFile : public ::testing::Test {
protected:
    // QTemporaryDir removes the directory and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("pelmo.ini")); }
};

TEST_F(SettingsFile, LivesBesideTheProgramWhenItsDirectoryIsWritable) {
    // A writable program directory is chosen whatever the per-user directory is.
    EXPECT_EQ(pelmo::SettingsFile(bytes(dir.path()), "/somewhere/else", "pelmo.ini").path(), bytes(path()));
    // Nothing can be created in /proc, whoever runs the test.
    EXPECT_EQ(pelmo::SettingsFile("/proc", bytes(dir.path()), "pelmo.ini").path(), bytes(path()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "the probe leaves nothing";
}

TEST_F(SettingsFile, MissingFileGivesTheDefaultsAndSavingWritesTheExactBytes) {
    // A missing file loads as defaultOptions(). A save writes exactly writeSettings' bytes, which
    // load back equal.
    EXPECT_EQ(load(path()), defaultOptions());
    Options o;
    o.star = true;
    o.pieceBox = true;
    ASSERT_EQ(save(path(), o), std::nullopt);
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(o));
    EXPECT_EQ(load(path()), o);
}

TEST_F(SettingsFile, PerUserDirectoryIsCreatedWhenMissing) {
    const QString nested = dir.filePath(QStringLiteral("config/pelmo/pelmo.ini"));
    // The save creates the missing config/pelmo directories, and the file gets the full size of
    // the default settings.
    ASSERT_EQ(save(nested, defaultOptions()), std::nullopt);
    EXPECT_EQ(fileBytes(nested).size(), 215);
}

TEST_F(SettingsFile, UnwritablePlaceFailsAndKeepsTheOldFile) {
    EXPECT_NE(save(QStringLiteral("/proc/pelmo.ini"), defaultOptions()), std::nullopt);
    Options o;
    o.colours = true;
    ASSERT_EQ(save(path(), o), std::nullopt);
    // A directory where the file should be cannot be replaced: the save fails, nothing is lost.
    const QString blocked = dir.filePath(QStringLiteral("blocked.ini"));
    // A directory at the file's name makes the save fail, and the earlier pelmo.ini still loads
    // with colours set.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.ini")));
    EXPECT_NE(save(blocked, o), std::nullopt);
    EXPECT_EQ(load(path()), o);
}

TEST_F(SettingsFile, WindowStartsFromTheFileAndWritesItOnClosing) {
    Options kept;
    kept.coordinates = CoordinateStyle::Text | CoordinateStyle::Html;  // only a file can check both
    kept.pieceBox = true;
    kept.numbers = true;
    // Written before the window is made, so the window starts from these options.
    writeFile(path(), writeSettings(kept));
    {
        MainWindow window{pelmo::SettingsFile(bytes(path()))};
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.options(), kept);
        EXPECT_EQ(window.width(), 337) << "the piece box option opens the window wide";
        // With both styles set, triggering HTML (m_num[1]) leaves TEXT checked, as the expected
        // coordinates below show.
        window.m_num[1]->trigger();  // the pair rule unchecks one at a time
        EXPECT_TRUE(window.m_num[0]->isChecked());
        EXPECT_FALSE(window.m_num[1]->isChecked());
        // m_jicol sets colours and m_komabako clears pieceBox, as the expected options show.
        window.m_jicol->trigger();
        window.m_komabako->trigger();
        // Written as they changed, and once more on closing, whatever happened to the file.
        ASSERT_TRUE(QFile::remove(path()));
        window.close();
    }
    Options expected = kept;
    expected.coordinates = CoordinateStyle::Text;
    expected.colours = true;
    expected.pieceBox = false;
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(expected));
}

// 全角 is kept in pelmo.conf; pelmo.ini then reads as TEXT and HTML unchecked, byte for byte.
TEST_F(SettingsFile, WindowKeepsTheFullwidthChoiceInPelmoConf) {
    const QString conf = dir.filePath(QStringLiteral("pelmo.conf"));
    Options kept = defaultOptions();
    kept.coordinates = CoordinateStyle::Text;
    kept.star = true;
    writeFile(path(), writeSettings(kept));
    {
        MainWindow window{pelmo::SettingsFile(bytes(path()))};
        EXPECT_EQ(window.options(), kept) << "no pelmo.conf yet";
        // m_num[2] is the 全角 item. After close, pelmo.ini holds no coordinate style and pelmo.conf
        // holds Wide.
        window.m_num[2]->trigger();
        window.close();
    }
    Options wide = kept;
    wide.coordinates = CoordinateStyle::None;
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(wide));
    wide.coordinates = CoordinateStyle::Wide;
    EXPECT_EQ(fileBytes(conf).toStdString(), writePreferences(wide));
    {
        // The next window puts both files together into Wide. Closing it leaves pelmo.conf's bytes
        // unchanged.
        MainWindow window{pelmo::SettingsFile(bytes(path()))};
        EXPECT_EQ(window.options(), wide);
        EXPECT_TRUE(window.m_num[2]->isChecked());
        window.close();
    }
    EXPECT_EQ(fileBytes(conf).toStdString(), writePreferences(wide));

    // Another copy of the program, which knows only TEXT and HTML, chose HTML since.
    Options html = wide;
    html.coordinates = CoordinateStyle::Html;
    // pelmo.ini naming HTML outweighs the Wide in pelmo.conf, so the window shows HTML and 全角
    // unchecked.
    writeFile(path(), writeSettings(html));
    MainWindow window{pelmo::SettingsFile(bytes(path()))};
    EXPECT_EQ(window.options(), html);
    EXPECT_FALSE(window.m_num[2]->isChecked());
}

TEST_F(SettingsFile, WindowKeepsTheSideToMoveLineInPelmoConf) {
    {
        MainWindow window{pelmo::SettingsFile(bytes(path()))};
        // m_sideline's choice is kept only in pelmo.conf: pelmo.ini still holds the default bytes,
        // and the next window has sideToMove set.
        window.m_sideline->trigger();
        window.close();
    }
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(defaultOptions()));
    MainWindow window{pelmo::SettingsFile(bytes(path()))};
    EXPECT_TRUE(window.m_sideline->isChecked());
    EXPECT_TRUE(window.options().sideToMove);
}

TEST_F(SettingsFile, WindowClosesAndWritesPelmoIniWhenPelmoConfCannotBeWritten) {
    // A directory named pelmo.conf keeps that file from being written. Close still succeeds, and
    // pelmo.ini gets the star.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pelmo.conf")));
    MainWindow window{pelmo::SettingsFile(bytes(path()))};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.m_num[2]->trigger();
    window.m_star->trigger();
    EXPECT_TRUE(window.close());
    Options expected = defaultOptions();
    expected.star = true;
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(expected));
}

TEST_F(SettingsFile, WindowClosesEvenWhenTheFileCannotBeWritten) {
    // Here the window starts with the defaults, and close returns true and hides the window even
    // though the save fails.
    MainWindow window{pelmo::SettingsFile("/proc/pelmo.ini")};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.options(), defaultOptions());
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

// The options written as they change, once on closing whatever happened to the file, and no
// write when the file already holds them.
TEST_F(SettingsFile, WindowWritesTheOptionsWhenTheyChange) {
    writeFile(path(), writeSettings(defaultOptions()));
    MainWindow window{pelmo::SettingsFile(bytes(path()))};
    // The file already holds the defaults, so start-up writes nothing.
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(defaultOptions())) << "nothing written at start-up";
    window.m_star->trigger();
    Options expected = defaultOptions();
    expected.star = true;
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(expected));
    // HTML is checked first, so the click on TEXT has a style to clear.
    window.m_num[1]->trigger();
    window.m_num[0]->trigger();  // the pair rule unchecks HTML, and that is written too
    expected.coordinates = CoordinateStyle::Text;
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(expected));

    // Another copy of the program has written the same options: the file is left as it is.
    expected.star = false;
    // Another writer leaves star unchecked. Unchecking star in the window then makes its options
    // equal the file's.
    writeFile(path(), writeSettings(expected));
    // A save puts a new file in place, so a change of inode shows a write; stat follows the name
    // to whatever holds it now.
    const auto inode = [this] {
        struct stat info {};
        ::stat(QFile::encodeName(path()).constData(), &info);
        return info.st_ino;
    };
    const ino_t before = inode();
    window.m_star->trigger();
    EXPECT_EQ(inode(), before) << "a file that holds the options is not written again";
    // The second trigger differs from the file again, so a write does happen.
    window.m_star->trigger();
    EXPECT_NE(inode(), before);
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(window.options()));
}

TEST_F(SettingsFile, WindowSaysOnceWhenTheOptionsCannotBeSaved) {
    // A directory named pelmo.ini makes every save fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pelmo.ini")));
    MainWindow window{pelmo::SettingsFile(bytes(path()))};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ::testing::internal::CaptureStderr();
    // The first failure goes to the title. The copy action replaces that text, and the later
    // failure from m_jicol must not bring it back.
    window.m_star->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「設定を保存できません」 Ｐｅｌｍｏ Ver.1.21"));
    window.m_copy->trigger();
    window.m_jicol->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードに転送完了」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_TRUE(window.close());
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Exactly one line on standard error for two failed saves and the close.
    EXPECT_EQ(said,
              "pelmo: cannot save the settings: " + bytes(path()).string() + ": not a regular file, left as it is\n");
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// ---- The file system under faults --------------------------------------------------------------

namespace fs = std::filesystem;

// The two differ in star and pieceBox, so contents() tells which of them a name holds.
const std::string OldBytes = writeSettings(defaultOptions());
const std::string NewBytes = [] {
    Options o;
    o.star = o.pieceBox = true;
    return writeSettings(o);
}();

// Binary and truncating, so the bytes land exactly as given, with no line-end changes.
void put(const FilePath& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Reads at most 1 MiB. A failed read gives a marker text that no writeSettings output equals.
std::string contents(const FilePath& file) { return readFile(file, 1 << 20).value_or("(cannot be read)"); }

// Same text as the part of a SaveFailure reason after the path and ': '.
std::string error(int number) { return std::strerror(number); }

// The temporary files of saves in `dir`.
std::vector<std::string> temporaries(const FilePath& dir) {
    // Only names holding '.saving-' count, sorted so that lists compare.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".saving-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every entry below `dir`, with what it is, so that a test can tell that nothing changed. Links
// are not followed, not even to find out whether they name a directory.
void describeEntries(const FilePath& root, const FilePath& dir, std::map<std::string, std::string>& entries) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        // lstat describes a link itself rather than its target. Recursion happens only for real
        // directories, so a linked directory is never entered.
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        std::string what = "mode " + std::to_string(info.st_mode) + ", inode " + std::to_string(info.st_ino);
        if (S_ISLNK(info.st_mode)) what += ", link to " + fs::read_symlink(entry.path()).string();
        // A regular file's bytes are part of its description, so any change to them shows in the
        // snapshot.
        if (S_ISREG(info.st_mode)) what += ", holding " + contents(entry.path());
        if (S_ISCHR(info.st_mode)) what += ", device " + std::to_string(info.st_rdev);
        // Keys are relative to the root, so two snapshots of one tree compare equal.
        entries[entry.path().lexically_relative(root).string()] = what;
        if (S_ISDIR(info.st_mode)) describeEntries(root, entry.path(), entries);
    }
}

std::map<std::string, std::string> snapshot(const FilePath& dir) {
    std::map<std::string, std::string> entries;
    describeEntries(dir, dir, entries);
    return entries;
}

// A directory of its own, removed with everything in it; what a test mounted there goes first.
class Scratch {
public:
    Scratch() {
        std::string name = (fs::temp_directory_path() / "pelmo-test-XXXXXX").string();
        // mkdtemp fills in the X's with a unique name. If it fails, path stays empty.
        if (::mkdtemp(name.data())) path = name;
    }
    ~Scratch() {
        // Reverse order unmounts a mount laid over an earlier one first. MNT_DETACH lets a busy
        // mount go as well.
        for (auto m = mounts.rbegin(); m != mounts.rend(); ++m) ::umount2(m->c_str(), MNT_DETACH);
        std::error_code ignored;
        // Owner permissions are given back first, because entries in a directory without write
        // permission cannot be removed.
        for (const FilePath& dir : locked) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Mounts a new tmpfs with `options` on `dir`; why not, when that is not permitted here.
    std::optional<std::string> mountTmpfs(const FilePath& dir, const char* options) {
        fs::create_directories(dir);
        // Fails without the right to mount; errno's text is returned for the skip message.
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options) != 0) return error(errno);
        mounts.push_back(dir);
        return std::nullopt;
    }

    // Makes `dir` impossible to create files in. Root ignores permissions, so for root the
    // directory is mounted read-only on itself.
    std::optional<std::string> makeReadOnly(const FilePath& dir) {
        if (::geteuid() != 0) {
            // Clears every write bit; the tests also call this on single files.
            fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            locked.push_back(dir);
            return std::nullopt;
        }
        // Bind-mounting the directory on itself gives a mount of its own. Remounting it read-only
        // then affects only that path, and it is recorded before the remount so the destructor
        // undoes it either way.
        if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return error(errno);
        mounts.push_back(dir);
        if (::mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) return error(errno);
        return std::nullopt;
    }

    FilePath path;

private:
    std::vector<FilePath> mounts;
    std::vector<FilePath> locked;
};

constexpr const char* CannotMount =
    "a scratch file system cannot be mounted here, which takes root with the right to mount: ";

// -- What stands at the file's name --------------------------------------------------------------

void makeNullDevice(const FilePath& file) {
    // GTEST_SKIP here ends only this helper, so the test checks IsSkipped() afterwards.
    if (::mknod(file.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "a device node cannot be made here (" << error(errno) << "), which takes root";
}

struct TargetCase {
    const char* name;
    // May be called on the case's scratch directory only once, before the save.
    void (*make)(const FilePath& dir);  // puts something at dir/pelmo.ini, or nothing
    const char* writtenTo;              // where the bytes land; nullptr: everything is left alone
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class SaveTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(SaveTarget, ReplacesARegularFileAndLeavesAnythingElseAlone) {
    const TargetCase& c = GetParam();
    Scratch scratch;
    c.make(scratch.path);
    if (IsSkipped()) return;
    const FilePath file = scratch.path / "pelmo.ini";
    const auto before = snapshot(scratch.path);
    struct stat old {};
    // stat follows links, so old holds the mode of the file that will actually be replaced.
    const bool replacing = c.writtenTo && ::stat((scratch.path / c.writtenTo).c_str(), &old) == 0;

    const std::optional<SaveFailure> failure = saveFile(file, NewBytes);
    auto after = snapshot(scratch.path);
    // Anything but a regular file at the end of the links must be refused. The save marks
    // leftAlone, puts the path first in the reason, and changes no entry.
    if (!c.writtenTo) {
        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->leftAlone);
        EXPECT_TRUE(failure->reason.starts_with(file.string() + ": ")) << failure->reason;
        EXPECT_EQ(after, before);
        return;
    }
    ASSERT_FALSE(failure.has_value()) << failure->reason;
    const FilePath written = scratch.path / c.writtenTo;
    EXPECT_EQ(contents(written), NewBytes);
    struct stat now {};
    ASSERT_EQ(::stat(written.c_str(), &now), 0);
    if (replacing) {
        // The RegularFile case sets 0640, so a save that kept the default mode would show here.
        EXPECT_EQ(now.st_mode, old.st_mode) << "the replacement keeps the permissions";
    }
    // Only the written entry may differ. A link must still be the same link, and any leftover
    // temporary would be an extra key.
    after.erase(c.writtenTo);
    auto unchanged = before;
    unchanged.erase(c.writtenTo);
    EXPECT_EQ(after, unchanged) << "a link stays a link, and no temporary file stays";
}

const TargetCase TargetCases[] = {
    {"NoFileYet", [](const FilePath&) {}, "pelmo.ini"},
    {"RegularFile",
     [](const FilePath& d) {
         put(d / "pelmo.ini", OldBytes);
         fs::permissions(d / "pelmo.ini", fs::perms(0640));
     },
     "pelmo.ini"},
    {"LinkToRegularFile",
     [](const FilePath& d) {
         fs::create_directory(d / "real");
         put(d / "real/settings.ini", OldBytes);
         fs::create_symlink("real/settings.ini", d / "pelmo.ini");
     },
     "real/settings.ini"},
    {"LinkToLinkToRegularFile",
     [](const FilePath& d) {
         put(d / "settings.ini", OldBytes);
         fs::create_symlink("settings.ini", d / "middle");
         // An absolute link to a relative one: the bytes must land at the end of the chain.
         fs::create_symlink(d / "middle", d / "pelmo.ini");
     },
     "settings.ini"},
    {"Directory",
     [](const FilePath& d) {
         fs::create_directory(d / "pelmo.ini");
         put(d / "pelmo.ini/inside", "kept");
     },
     nullptr},
    {"LinkToDirectory",
     [](const FilePath& d) {
         fs::create_directory(d / "somewhere");
         fs::create_directory_symlink("somewhere", d / "pelmo.ini");
     },
     nullptr},
    {"Fifo", [](const FilePath& d) { ASSERT_EQ(::mkfifo((d / "pelmo.ini").c_str(), 0644), 0); }, nullptr},
    {"LinkToFifo",
     [](const FilePath& d) {
         ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0644), 0);
         fs::create_symlink("pipe", d / "pelmo.ini");
     },
     nullptr},
    {"DeviceNode", [](const FilePath& d) { makeNullDevice(d / "pelmo.ini"); }, nullptr},
    // As "ln -s /dev/null pelmo.ini" says: keep no settings.
    {"LinkToDeviceNode",
     [](const FilePath& d) {
         makeNullDevice(d / "null");
         fs::create_symlink(d / "null", d / "pelmo.ini");
     },
     nullptr},
    {"DanglingLink", [](const FilePath& d) { fs::create_symlink("gone.ini", d / "pelmo.ini"); }, nullptr},
    {"LinkLoop", [](const FilePath& d) { fs::create_symlink("pelmo.ini", d / "pelmo.ini"); }, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Targets, SaveTarget, ::testing::ValuesIn(TargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// -- Writes that fail part-way, through the test seam ---------------------------------------------

// Passes at most `each` bytes a call to the real write, and fails with `errorNumber` once
// `limit` bytes have gone.
WriteCall writer(std::size_t limit, int errorNumber, std::size_t each = SIZE_MAX) {
    // The count sits behind a shared_ptr, so copies of the call made by saveFile share it.
    auto written = std::make_shared<std::size_t>(0);
    return [=](int fd, const void* data, std::size_t size) -> ssize_t {
        if (*written >= limit) {
            errno = errorNumber;
            return -1;
        }
        // Each call passes at most min(size, each, what is left of the limit). With limit 100, the
        // first call writes 100 bytes and the next fails.
        const ssize_t n = ::write(fd, data, std::min({size, each, limit - *written}));
        if (n > 0) *written += static_cast<std::size_t>(n);
        return n;
    };
}

// Odd calls fail with EINTR, and even calls write at most 50 bytes. The case expects the save to
// carry on and succeed.
WriteCall interruptedEveryOtherCall() {
    auto calls = std::make_shared<int>(0);
    return [=](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++*calls % 2 == 1) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(size, 50));
    };
}

struct WriteCase {
    const char* name;
    WriteCall (*make)();
    int errorNumber;  // 0: the save succeeds
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class SaveWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SaveWrite, KeepsTheOldFileWholeUnlessEveryByteWasWritten) {
    const WriteCase& c = GetParam();
    Scratch scratch;
    const FilePath file = scratch.path / "pelmo.ini";
    put(file, OldBytes);
    const auto before = snapshot(scratch.path);

    const std::optional<SaveFailure> failure = saveFile(file, NewBytes, c.make());
    // In every case, success or failure, no temporary may remain.
    EXPECT_TRUE(temporaries(scratch.path).empty());
    if (c.errorNumber == 0) {
        EXPECT_FALSE(failure.has_value()) << failure->reason;
        EXPECT_EQ(contents(file), NewBytes);
        return;
    }
    ASSERT_TRUE(failure.has_value());
    // The file was a regular one, so the failure is no refusal: leftAlone is false, and the reason
    // is the path and the error text.
    EXPECT_FALSE(failure->leftAlone);
    EXPECT_EQ(failure->reason, file.string() + ": " + error(c.errorNumber));
    EXPECT_EQ(snapshot(scratch.path), before);
}

// With each 0, every write writes nothing and returns 0, and the case expects the save to end with
// EIO.
const WriteCase WriteCases[] = {
    {"DiskFullAfterAHundredBytes", [] { return writer(100, ENOSPC); }, ENOSPC},
    {"QuotaReachedAtOnce", [] { return writer(0, EDQUOT); }, EDQUOT},
    {"NothingWritten", [] { return writer(100, EIO, 0); }, EIO},
    {"ShortWrites", [] { return writer(SIZE_MAX, 0, 7); }, 0},
    {"Interrupted", interruptedEveryOtherCall, 0},
};

INSTANTIATE_TEST_SUITE_P(Writes, SaveWrite, ::testing::ValuesIn(WriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte written, then the file fails to reach the disk: fsync or close reports what a full
// disk or a network file system found late. The temporary must not take the name.
TEST(SaveFinish, AFailedFsyncOrCloseKeepsTheOldFile) {
    const auto failing = [](int errorNumber) {
        return [errorNumber](int) {
            errno = errorNumber;
            return -1;
        };
    };
    // The descriptor is gone after close whatever it answers, as on Linux.
    const auto closedButFailing = [](int errorNumber) {
        return [errorNumber](int fd) {
            ::close(fd);
            errno = errorNumber;
            return -1;
        };
    };
    // The second FileCalls member is called where fsync would be and the third where close would
    // be. The first, the write, is left empty.
    const std::pair<FileCalls, int> cases[] = {
        {{{}, failing(EIO), {}}, EIO},
        {{{}, failing(ENOSPC), {}}, ENOSPC},
        {{{}, {}, closedButFailing(EIO)}, EIO},
        {{{}, {}, closedButFailing(EDQUOT)}, EDQUOT},
    };
    for (const auto& [calls, errorNumber] : cases) {
        Scratch scratch;
        const FilePath file = scratch.path / "pelmo.ini";
        put(file, OldBytes);
        const auto before = snapshot(scratch.path);
        const std::optional<SaveFailure> failure = saveFile(file, NewBytes, calls);
        ASSERT_TRUE(failure.has_value()) << error(errorNumber);
        EXPECT_EQ(failure->reason, file.string() + ": " + error(errorNumber));
        EXPECT_FALSE(failure->leftAlone);
        EXPECT_EQ(snapshot(scratch.path), before) << "the old file whole, no temporary left";
    }
}

// -- A kill in the middle, and the next start ----------------------------------------------------

// No process can have this id.
pid_t deadProcess() {
    // Reading pid_max gives an id at least one above every id in use. The default is kept only if
    // the file cannot be read.
    std::ifstream in("/proc/sys/kernel/pid_max");
    pid_t max = 4194304;
    in >> max;
    return max;
}

TEST(SaveKilled, LeavesTheOldFileAndTheNextStartRemovesItsTemporary) {
    Scratch scratch;
    const FilePath file = scratch.path / "pelmo.ini";
    put(file, OldBytes);
    // Writes half of the bytes, then kills the process mid-save, leaving a half-written temporary.
    const WriteCall killedHalfWay = [](int fd, const void* data, std::size_t size) -> ssize_t {
        [[maybe_unused]] const ssize_t n = ::write(fd, data, size / 2);
        ::kill(::getpid(), SIGKILL);
        return -1;
    };
    // EXPECT_EXIT runs the save in a child process, so only the child is killed and the checks
    // below see its leftovers.
    EXPECT_EXIT(saveFile(file, NewBytes, killedHalfWay), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(contents(file), OldBytes);
    ASSERT_EQ(temporaries(scratch.path).size(), 1u) << "the killed save left its temporary file";

    // Constructing a SettingsFile is expected to remove the temporary left by the dead process.
    pelmo::SettingsFile settings(scratch.path, scratch.path / "user", "pelmo.ini");
    EXPECT_TRUE(temporaries(scratch.path).empty());
    EXPECT_EQ(loadOptions(settings), defaultOptions());
}

TEST(StaleTemporaries, OnlyThoseOfSavesNoLongerRunningAreRemoved) {
    Scratch scratch;
    const FilePath real = scratch.path / "real";
    fs::create_directory(real);
    fs::create_symlink("real/settings.ini", scratch.path / "pelmo.ini");
    put(real / "settings.ini", OldBytes);
    const std::string dead = std::to_string(deadProcess()), alive = std::to_string(::getpid());
    // Removed are the dead pid's temporaries that have a counter, here or where the link points.
    // Kept are those of the living pid, one with no number for a pid, another file's, and one
    // without a counter.
    const std::pair<FilePath, bool> names[] = {
        {scratch.path / (".pelmo.ini.saving-" + dead + "-0"), false},
        {real / (".settings.ini.saving-" + dead + "-3"), false},  // a save through the link
        {scratch.path / (".pelmo.ini.saving-" + alive + "-0"), true},
        {scratch.path / ".pelmo.ini.saving-x-0", true},
        {scratch.path / (".other.ini.saving-" + dead + "-0"), true},
        {scratch.path / (".pelmo.ini.saving-" + dead), true},
    };
    for (const auto& [name, stays] : names) put(name, "part");
    // A directory with a stale name must stay, since only files are removed.
    fs::create_directory(scratch.path / (".pelmo.ini.saving-" + dead + "-1"));
    removeStaleTemporaries(scratch.path / "pelmo.ini");
    for (const auto& [name, stays] : names) EXPECT_EQ(fs::exists(name), stays) << name;
    EXPECT_TRUE(fs::is_directory(scratch.path / (".pelmo.ini.saving-" + dead + "-1"))) << "only files are removed";
}

// -- A real file system that is full, out of inodes or read-only ---------------------------------

// Fills the file system with `file` until it takes no more.
void fill(const FilePath& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    // 4096-byte blocks until a write fails, which must be for lack of space.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    ::close(fd);
}

TEST(ScratchFileSystem, FullDiskKeepsTheOldFile) {
    Scratch scratch;
    const FilePath disk = scratch.path / "disk";
    if (const auto why = scratch.mountTmpfs(disk, "size=64k")) GTEST_SKIP() << CannotMount << *why;
    const FilePath file = disk / "pelmo.ini";
    put(file, OldBytes);
    fill(disk / "filler");

    // The save must fail with ENOSPC, keep the old bytes and leave no temporary.
    const std::optional<SaveFailure> failure = saveFile(file, NewBytes);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->reason, file.string() + ": " + error(ENOSPC));
    EXPECT_EQ(contents(file), OldBytes);
    EXPECT_TRUE(temporaries(disk).empty());
}

TEST(ScratchFileSystem, OutOfInodesReadsTheFileBesideTheProgramAndWritesPerUser) {
    Scratch scratch;
    const FilePath program = scratch.path / "program", user = scratch.path / "user" / "pelmo";
    // Only eight inodes, so the directory fills after a few files.
    if (const auto why = scratch.mountTmpfs(program, "size=1m,nr_inodes=8")) GTEST_SKIP() << CannotMount << *why;
    Options kept;
    kept.captured = true;
    put(program / "pelmo.ini", writeSettings(kept));
    // Creates empty files 0, 1, 2 and so on, until one could not be created and so does not exist.
    for (int i = 0; fs::exists(program / std::to_string(i - 1)) || i == 0; ++i) put(program / std::to_string(i), "");
    ASSERT_LT(::open((program / "one-more").c_str(), O_WRONLY | O_CREAT, 0644), 0);
    ASSERT_EQ(errno, ENOSPC);

    pelmo::SettingsFile settings(program, user, "pelmo.ini");
    // The existing file beside the program is read, even though nothing new can be created there.
    EXPECT_EQ(settings.path(), program / "pelmo.ini") << "the file beside the program is read all the same";
    EXPECT_EQ(loadOptions(settings), kept);
    // The write beside the program fails for want of an inode, so it goes per user and path()
    // follows it there.
    EXPECT_FALSE(settings.write(NewBytes).has_value());
    EXPECT_EQ(settings.path(), user / "pelmo.ini");
    EXPECT_EQ(contents(user / "pelmo.ini"), NewBytes);
    EXPECT_EQ(contents(program / "pelmo.ini"), writeSettings(kept));
    // A fresh SettingsFile then reads the per-user file.
    EXPECT_EQ(pelmo::SettingsFile(program, user, "pelmo.ini").path(), user / "pelmo.ini")
        << "the next start, the disk still full, reads the later options";
}

struct PlaceCase {
    const char* name;
    bool programDirWritable;
    bool besideFile;
    bool perUserFile;
    bool readsBeside;
    bool writesBeside;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class SettingsPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SettingsPlace, ReadsTheLaterFileAndWritesBesideTheProgramWhenThatWorks) {
    const PlaceCase& c = GetParam();
    Scratch scratch;
    const FilePath program = scratch.path / "program", user = scratch.path / "user" / "pelmo";
    const FilePath beside = program / "pelmo.ini", perUser = user / "pelmo.ini";
    fs::create_directories(program);
    if (c.besideFile) put(beside, "beside");
    if (c.perUserFile) {
        fs::create_directories(user);
        put(perUser, "per user");
    }
    if (!c.programDirWritable) {
        if (const auto why = scratch.makeReadOnly(program)) GTEST_SKIP() << CannotMount << *why;
    }

    pelmo::SettingsFile settings(program, user, "pelmo.ini");
    EXPECT_EQ(settings.path(), c.readsBeside ? beside : perUser);
    const bool exists = c.readsBeside ? c.besideFile : c.perUserFile;
    // At most 100 bytes are read; nullopt when the chosen file does not exist.
    EXPECT_EQ(settings.read(100),
              exists ? std::optional<std::string>(c.readsBeside ? "beside" : "per user") : std::nullopt);
    const std::optional<std::string> failure = settings.write(NewBytes);
    ASSERT_FALSE(failure.has_value()) << *failure;
    EXPECT_EQ(settings.path(), c.writesBeside ? beside : perUser);
    EXPECT_EQ(contents(settings.path()), NewBytes);
    // holds is expected to be true for the bytes just written at the chosen place.
    EXPECT_TRUE(settings.holds(NewBytes));
}

// Fields in order: directory writable, file beside, file per user, then whether reading and
// writing happen beside the program.
const PlaceCase PlaceCases[] = {
    {"WritableDirectory", true, true, true, true, true},
    // A copy of an installed program keeps its own settings from the start.
    {"WritableDirectoryWithoutFile", true, false, true, true, true},
    {"ReadOnlyDirectoryWithFile", false, true, false, true, false},
    {"ReadOnlyDirectoryAndPerUserFile", false, true, true, false, false},
    {"ReadOnlyDirectoryWithoutFiles", false, false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Places, SettingsPlace, ::testing::ValuesIn(PlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsPlaces, NeitherPlaceWritableSaysWhyForBoth) {
    Scratch scratch;
    const FilePath program = scratch.path / "program";
    fs::create_directories(program);
    put(program / "pelmo.ini", OldBytes);
    if (const auto why = scratch.makeReadOnly(program)) GTEST_SKIP() << CannotMount << *why;
    // The per-user directory cannot be made inside the read-only one.
    pelmo::SettingsFile settings(program, program / "config" / "pelmo", "pelmo.ini");
    const std::optional<std::string> failure = settings.write(NewBytes);
    ASSERT_TRUE(failure.has_value());
    // Root meets the read-only bind mount (EROFS); other users meet the cleared permissions
    // (EACCES).
    const std::string readOnly = ::geteuid() == 0 ? error(EROFS) : error(EACCES);
    // Both places' reasons, joined by '; ', beside-the-program first.
    EXPECT_EQ(*failure, (program / "pelmo.ini").string() + ": " + readOnly + "; " +
                            (program / "config" / "pelmo").string() + ": " + readOnly);
    EXPECT_EQ(contents(program / "pelmo.ini"), OldBytes);
}

TEST(SettingsPlaces, DirectoryNamesAreBytesNotText) {
    Scratch scratch;
    // Byte sequences that are not valid UTF-8 must pass through unchanged.
    const FilePath program = scratch.path / "program-\xff\xfe", user = scratch.path / "user-\xe3\x81" / "pelmo";
    fs::create_directories(program);
    Options kept;
    kept.legendTemplate = true;
    put(program / "pelmo.ini", writeSettings(kept));
    pelmo::SettingsFile settings(program, user, "pelmo.ini");
    EXPECT_EQ(settings.path(), program / "pelmo.ini");
    EXPECT_EQ(loadOptions(settings), kept);
    EXPECT_FALSE(settings.write(NewBytes).has_value());
    EXPECT_EQ(contents(program / "pelmo.ini"), NewBytes);
    // A working program directory means the per-user directory is never created.
    EXPECT_FALSE(fs::exists(scratch.path / "user-\xe3\x81"));
}

TEST(SettingsPlaces, PerUserDirectoryFollowsTheXdgRulesAsBytes) {
    struct Case {
        const char* configHome;  // nullptr: not set
        const char* home;
        const char* expected;
    };
    // An absolute XDG_CONFIG_HOME is used as it is. A relative, empty or unset one falls back to
    // HOME/.config, and pelmo is added to either.
    const Case cases[] = {
        {"/x/conf\xff", "/h", "/x/conf\xff/pelmo"},
        {"relative/conf", "/home/\xfe", "/home/\xfe/.config/pelmo"},
        {"", "/home/u", "/home/u/.config/pelmo"},
        {nullptr, "/home/u", "/home/u/.config/pelmo"},
    };
    const auto kept = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // Kept so that the loop's changes to the environment can be undone after it.
    const std::optional<std::string> configHome = kept("XDG_CONFIG_HOME"), home = kept("HOME");
    for (const Case& c : cases) {
        if (c.configHome)
            ::setenv("XDG_CONFIG_HOME", c.configHome, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(userConfigDirectory(), FilePath(c.expected)) << (c.configHome ? c.configHome : "(unset)");
    }
    // Restores both variables, unsetting those that were unset before.
    for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", configHome}, std::pair{"HOME", home}}) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

// -- pelmo.conf read from its bytes ------------------------------------------------------------------

Options flippedAt150() {
    Options o = defaultOptions();
    o.flipped = true;
    o.zoom = 150;
    return o;
}

// pelmo.conf was read through a temporary copy, and with nowhere to put one the window opened
// with the defaults and wrote them over the file at close.
TEST(SettingsKept, PelmoConfIsReadWhereNoTemporaryFileCanBeMade) {
    Scratch scratch;
    const FilePath ini = scratch.path / "pelmo.ini", conf = scratch.path / "pelmo.conf";
    put(conf, writePreferences(flippedAt150()));
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // A missing directory and /proc both leave TMPDIR with no place to make a temporary file.
    for (const FilePath& unusable : {scratch.path / "missing", FilePath("/proc")}) {
        qputenv("TMPDIR", QByteArray::fromStdString(unusable.string()));
        {
            MainWindow window{pelmo::SettingsFile(ini)};
            EXPECT_EQ(window.options(), flippedAt150()) << unusable;
            window.close();
        }
        // Close must not have written the defaults over pelmo.conf.
        EXPECT_EQ(contents(conf), writePreferences(flippedAt150())) << unusable;
    }
    // Restores TMPDIR, unsetting it if it was unset before.
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
}

// -- Settings that cannot be read, replaced or saved, as the window says it ----------------------------

QString titled(const char* message) {
    return QStringLiteral("「%1」 Ｐｅｌｍｏ Ver.1.21").arg(QString::fromUtf8(message));
}

constexpr const char* Unread = "設定を読み込めません";
constexpr const char* Unsaved = "設定を保存できません";
constexpr const char* KeptPerUser = "設定を書き換えられません（ユーザーの設定フォルダに保存します）";

// Options in both files, and the same with one change in each.
Options capturedFlipped() {
    // The star change lands in pelmo.ini and the flip change in pelmo.conf, so starredUnflipped
    // differs from this in each file.
    Options o = defaultOptions();
    o.captured = true;
    o.flipped = true;
    return o;
}
Options starredUnflipped() {
    Options o = capturedFlipped();
    o.star = true;
    o.flipped = false;
    return o;
}

void putOptions(const FilePath& dir, const Options& options) {
    put(dir / "pelmo.ini", writeSettings(options));
    put(dir / "pelmo.conf", writePreferences(options));
}

// The window's star and flip items, which change one option in each file.
void starAndUnflip(MainWindow& window) {
    window.m_star->trigger();
    window.m_flip->trigger();
}

// A file that is there and cannot be read may hold options nobody has seen yet: start-up says so,
// and no save writes over it. Before, the defaults were taken and written over it at close.
TEST(SettingsUnread, IsSaidOnceAndTheFileIsNeverWrittenOver) {
    for (const char* name : {"pelmo.ini", "pelmo.conf"}) {
        SCOPED_TRACE(name);
        Scratch scratch;
        putOptions(scratch.path, capturedFlipped());
        const FilePath unreadable = scratch.path / name;
        fs::remove(unreadable);
        // No process can read the first page of its memory: every read of this fails, for root too.
        fs::create_symlink("/proc/self/mem", unreadable);
        ::testing::internal::CaptureStderr();
        {
            MainWindow window{pelmo::SettingsFile(scratch.path / "pelmo.ini")};
            EXPECT_EQ(window.windowTitle(), titled(Unread));
            EXPECT_EQ(
                ::testing::internal::GetCapturedStderr(),
                "pelmo: cannot read the settings: " + unreadable.string() + ": Input/output error; left as they are\n");
            // captured is kept in pelmo.ini, so it is set exactly when pelmo.conf is the
            // unreadable file.
            EXPECT_EQ(window.options().captured, name != std::string_view("pelmo.ini")) << "the other file is read";
            ::testing::internal::CaptureStderr();
            starAndUnflip(window);
            EXPECT_EQ(window.windowTitle(), titled(Unsaved)) << "the change cannot be kept there";
            window.close();
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "pelmo: cannot save the settings: " + unreadable.string() + ": Input/output error, left as it is\n");
        // The link itself must still be there and still point the same way.
        EXPECT_EQ(fs::read_symlink(unreadable), "/proc/self/mem");
        const FilePath other = scratch.path / (name == std::string_view("pelmo.ini") ? "pelmo.conf" : "pelmo.ini");
        // The readable file differs from what was put there, so it was saved while the unreadable
        // one was left.
        EXPECT_NE(contents(other), name == std::string_view("pelmo.ini") ? writePreferences(capturedFlipped())
                                                                         : writeSettings(capturedFlipped()))
            << "the file that was read is written";
    }
}

// With pelmo.ini and pelmo.conf read-only in a writable program directory, the changes went per
// user, and the next start read the old files and wrote them over the changes.
TEST(SettingsPlaces, ReadOnlyFilesBesideTheProgramKeepTheChangesPerUserForTheNextStart) {
    Scratch scratch;
    const FilePath program = scratch.path / "program", user = scratch.path / "user" / "pelmo";
    fs::create_directories(program);
    putOptions(program, capturedFlipped());
    for (const char* name : {"pelmo.ini", "pelmo.conf"})
        if (const auto why = scratch.makeReadOnly(program / name)) GTEST_SKIP() << CannotMount << *why;
    // The extra name, pelmo.conf, follows pelmo.ini to whichever place is chosen.
    const auto start = [&] { return pelmo::SettingsFile(program, user, "pelmo.ini", {"pelmo.conf"}); };
    ASSERT_EQ(start().path(), program / "pelmo.ini");

    ::testing::internal::CaptureStderr();
    {
        MainWindow window{start()};
        EXPECT_EQ(window.options(), capturedFlipped());
        starAndUnflip(window);
        // The changes go per user, and the title says so.
        EXPECT_EQ(window.windowTitle(), titled(KeptPerUser));
        // After the copy text, further saves must not bring the message back.
        window.m_copy->trigger();
        window.m_star->trigger();
        window.m_star->trigger();
        EXPECT_EQ(window.windowTitle(), titled("クリップボードに転送完了")) << "said once";
        window.close();
    }
    const std::string readOnly = ::geteuid() == 0 ? error(EROFS) : error(EACCES);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "pelmo: cannot replace the settings beside the program: " + (program / "pelmo.ini").string() + ": " +
                  readOnly + "; kept in " + user.string() + " instead\n");
    EXPECT_EQ(contents(user / "pelmo.ini"), writeSettings(starredUnflipped()));
    EXPECT_EQ(contents(user / "pelmo.conf"), writePreferences(starredUnflipped()));

    // The next start reads them there, and its close keeps them there.
    ASSERT_EQ(start().path(), user / "pelmo.ini");
    {
        MainWindow window{start()};
        EXPECT_EQ(window.options(), starredUnflipped());
        // m_getkoma clears captured. This close writes per user, and the files beside the program
        // keep their old bytes.
        window.m_getkoma->trigger();
        window.close();
    }
    Options later = starredUnflipped();
    later.captured = false;
    EXPECT_EQ(contents(user / "pelmo.ini"), writeSettings(later));
    EXPECT_EQ(contents(user / "pelmo.conf"), writePreferences(later));
    EXPECT_EQ(contents(program / "pelmo.ini"), writeSettings(capturedFlipped()));
    EXPECT_EQ(contents(program / "pelmo.conf"), writePreferences(capturedFlipped()));
}

// The rule itself, for each thing that start-up or a save can find in the two places.
TEST(SettingsPlaces, OneRuleForReadingAndWriting) {
    // Made up in order of a refusal text, whether files exist, and a written value. refusedEmpty
    // refuses writes and holds no files.
    const PlaceFacts none{}, refusedEmpty{"x: Read-only file system", false, std::nullopt};
    const auto files = [](std::int64_t written, const char* refusal = "") {
        return PlaceFacts{refusal, true, written};
    };
    struct Case {
        const char* name;
        PlaceFacts beside, perUser;
        bool readsBeside, writesBeside;
    };
    // Read from the cases: a place with an empty refusal is read and written. A refusing place is
    // still read when it has files and either no per-user file exists or its written value is
    // later; equal values go per user. A write goes beside the program only when there is no
    // refusal.
    const Case cases[] = {
        {"ReplaceableBeside", files(1), files(2), true, true},
        {"NothingAnywhere", none, none, true, true},
        {"BesideReplaceableButEmpty", none, files(2), true, true},
        {"InstalledWithoutFiles", refusedEmpty, none, false, false},
        {"InstalledWithPerUserFiles", refusedEmpty, files(2), false, false},
        {"ReadOnlyBesideNothingPerUserYet", files(5, "x: Permission denied"), none, true, false},
        {"ReadOnlyBesideChangedPerUser", files(5, "x: Permission denied"), files(7), false, false},
        {"ReadOnlyBesideWrittenAtTheSameTime", files(5, "x: Permission denied"), files(5), false, false},
        {"ReadOnlyBesideReplacedSince", files(9, "x: Permission denied"), files(7), true, false},
        {"UnreadableBeside", files(5, "x: Input/output error"), files(7), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readsBeside(c.beside, c.perUser), c.readsBeside) << c.name;
        EXPECT_EQ(writesBeside(c.beside), c.writesBeside) << c.name;
    }
}

// A save beside the program that fails part-way: said once, on the title and on standard error;
// the old files stay whole, and nothing goes per user, where the next start would not look.
struct DiskFullCase {
    const char* name;
    bool iniFails, confFails;
    const char* said;  // the file standard error names
};

void PrintTo(const DiskFullCase& c, std::ostream* os) { *os << c.name; }

class SettingsDiskFull : public ::testing::TestWithParam<DiskFullCase> {};

TEST_P(SettingsDiskFull, IsSaidOnceAndKeepsTheOldFiles) {
    const DiskFullCase& c = GetParam();
    Scratch scratch;
    const FilePath program = scratch.path / "program", user = scratch.path / "user" / "pelmo";
    fs::create_directories(program);
    putOptions(program, capturedFlipped());
    pelmo::SettingsFile settings(program, user, "pelmo.ini", {"pelmo.conf"});
    // The first write of a file has all of it: pelmo.conf starts with its section, pelmo.ini with a quote.
    settings.useFileCalls({[&c](int fd, const void* data, std::size_t size) -> ssize_t {
                               const bool conf =
                                   std::string_view(static_cast<const char*>(data), size).starts_with("[");
                               if (!(conf ? c.confFails : c.iniFails)) return ::write(fd, data, size);
                               errno = ENOSPC;
                               return -1;
                           },
                           {},
                           {}});
    ::testing::internal::CaptureStderr();
    {
        MainWindow window{settings};
        starAndUnflip(window);
        EXPECT_EQ(window.windowTitle(), titled(Unsaved));
        window.m_copy->trigger();
        window.m_getkoma->trigger();
        window.close();
        // Close's own failed save does not bring the message back over the copy text.
        EXPECT_EQ(window.windowTitle(), titled("クリップボードに転送完了")) << "said once";
    }
    // One line only, naming pelmo.ini when both fail.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "pelmo: cannot save the settings: " + (program / c.said).string() + ": " + error(ENOSPC) + "\n");
    // A failure beside the program must not send the options per user.
    EXPECT_FALSE(fs::exists(user));
    EXPECT_TRUE(temporaries(program).empty());
    Options closed = starredUnflipped();
    closed.captured = false;
    // A file whose writes succeeded holds the options as closed: m_getkoma cleared captured.
    EXPECT_EQ(contents(program / "pelmo.ini"), writeSettings(c.iniFails ? capturedFlipped() : closed));
    EXPECT_EQ(contents(program / "pelmo.conf"), writePreferences(c.confFails ? capturedFlipped() : closed));
}

const DiskFullCase DiskFullCases[] = {
    {"PelmoIni", true, false, "pelmo.ini"},
    {"PelmoConf", false, true, "pelmo.conf"},
    {"Both", true, true, "pelmo.ini"},
};

INSTANTIATE_TEST_SUITE_P(Saves, SettingsDiskFull, ::testing::ValuesIn(DiskFullCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScratchFileSystem, FullDiskBesideTheProgramIsSaidOnceAndKeepsTheOldFiles) {
    Scratch scratch;
    const FilePath program = scratch.path / "program", user = scratch.path / "user" / "pelmo";
    if (const auto why = scratch.mountTmpfs(program, "size=64k")) GTEST_SKIP() << CannotMount << *why;
    putOptions(program, capturedFlipped());
    fill(program / "filler");
    ::testing::internal::CaptureStderr();
    {
        MainWindow window{pelmo::SettingsFile(program, user, "pelmo.ini", {"pelmo.conf"})};
        EXPECT_EQ(window.options(), capturedFlipped());
        // The flip writes pelmo.conf first, and the full disk fails it. The later star save fails
        // too, but that failure is not said again.
        window.m_flip->trigger();
        EXPECT_EQ(window.windowTitle(), titled(Unsaved));
        window.m_star->trigger();
        window.close();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "pelmo: cannot save the settings: " + (program / "pelmo.conf").string() + ": " + error(ENOSPC) + "\n");
    EXPECT_FALSE(fs::exists(user));
    EXPECT_EQ(contents(program / "pelmo.ini"), writeSettings(capturedFlipped()));
    EXPECT_EQ(contents(program / "pelmo.conf"), writePreferences(capturedFlipped()));
    EXPECT_TRUE(temporaries(program).size() == 0);
}

}  // namespace
