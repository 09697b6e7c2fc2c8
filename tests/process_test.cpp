// The real executable: it starts with Qt's own options, and every termination
// signal closes it the normal way, so the settings file is still written. Its
// command line and a missing display are answered without a window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <fstream>
#include <optional>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "app/signalbridge.h"
#include "options/preferences.h"
#include "options/settings.h"

namespace {

// True once the process has a handler for `sig`, read from its SigCgt mask.
bool catches(qint64 pid, int sig) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (sig - 1)) & 1u;
    return false;
}

class Signals : public ::testing::TestWithParam<int> {};

TEST_P(Signals, CloseTheWindowAndWriteTheSettings) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("pelmo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELMO_EXECUTABLE), program));

    QProcess pelmo;
    pelmo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pelmo.start(program, {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    ASSERT_TRUE(pelmo.waitForStarted());
    for (int i = 0; i < 500 && !catches(pelmo.processId(), GetParam()); ++i) QThread::msleep(10);
    ASSERT_TRUE(catches(pelmo.processId(), GetParam()));

    ::kill(static_cast<pid_t>(pelmo.processId()), GetParam());
    ASSERT_TRUE(pelmo.waitForFinished(5000));
    EXPECT_EQ(pelmo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pelmo.exitCode(), 0);

    QFile ini(dir.filePath(QStringLiteral("pelmo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll().toStdString(), pelmo::writeSettings(pelmo::defaultOptions()));
}

INSTANTIATE_TEST_SUITE_P(Termination, Signals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// The first signal waits for the event loop, so that the window closes the normal way; a second
// one before the loop has answered means the program is stuck, and ends it.
TEST(SignalsDeathTest, ASecondSignalBeforeTheLoopAnswersEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            pelmo::SignalBridge bridge;
            ::raise(SIGTERM);
            ::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EXIT(
        {
            pelmo::SignalBridge bridge;
            ::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// -- The command line, and a display that is not there ---------------------------------------------

// A display number with nobody listening, for the tests to ask for.
QString freeDisplay() {
    for (int n = 99;; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) return QStringLiteral(":%1").arg(n);
}

constexpr int StartsTheEditor = -1;

using Environment = std::vector<std::pair<const char*, std::optional<QString>>>;

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    // Set, or removed when the value is empty. Unless a case says otherwise, the program runs
    // offscreen, with nothing else that picks a display.
    Environment environment;
    int status;  // StartsTheEditor: runs until SIGTERM, which ends it with status 0
    // All of standard output and of standard error, %1 standing for the program as called; an
    // ending "…" stands for whatever follows.
    QString out;
    QString err;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

const QString HelpHead = QStringLiteral(
    "Usage: %1 [options]\n"
    "Pelmo: an editor for chess diagrams in text.\n"
    "\n"
    "Options:\n");
const QString Help = HelpHead + QStringLiteral(
                                    "  -?, -h, --help       Displays help on commandline options.\n"
                                    "  --help-all           Displays help including every Qt option.\n"
                                    "  -v, --version        Displays version information.\n"
                                    "  --platform <name>    Qt platform plugin to use (xcb, wayland, offscreen,\n"
                                    "                       ...), with its options after a colon.\n"
                                    "  --display <display>  X display to open (xcb), instead of $DISPLAY.\n"
                                    "  --style <style>      Widget style (Fusion, Windows, ...).\n");
const QString HelpAll =
    HelpHead + QStringLiteral(
                   "  -?, -h, --help                Displays help on commandline options.\n"
                   "  --help-all                    Displays help including every Qt option.\n"
                   "  -v, --version                 Displays version information.\n"
                   "  --platform <name>             Qt platform plugin to use (xcb, wayland,\n"
                   "                                offscreen, ...), with its options after a colon.\n"
                   "  --display <display>           X display to open (xcb), instead of $DISPLAY.\n"
                   "  --style <style>               Widget style (Fusion, Windows, ...).\n"
                   "  --stylesheet <file>           Style sheet to apply to the window.\n"
                   "  --reverse                     Lays the window out from right to left.\n"
                   "  --widgetcount                 Prints how many widgets were left undestroyed\n"
                   "                                at the end.\n"
                   "  --platformpluginpath <path>   Directory to load platform plugins from.\n"
                   "  --platformtheme <name>        Qt platform theme to use.\n"
                   "  --plugin <name>               Additional Qt plugin to load.\n"
                   "  --qwindowgeometry <geometry>  Window geometry, as in 300x200+10+10.\n"
                   "  --geometry <geometry>         Window geometry (xcb).\n"
                   "  --qwindowicon <file>          Window icon.\n"
                   "  --qwindowtitle <title>        Window title.\n"
                   "  --title <title>               Window title (xcb).\n"
                   "  --name <name>                 Application name for the window manager (xcb).\n"
                   "  --visual <id>                 X visual to use (xcb).\n"
                   "  --nograb                      Never grabs the mouse or the keyboard (xcb).\n"
                   "  --dograb                      Grabs the mouse and the keyboard even under a\n"
                   "                                debugger (xcb).\n"
                   "  --session <id>                Session to restore.\n"
                   "  --qmljsdebugger <value>       QML debugger settings.\n");

QString usageError(const char* error) { return QStringLiteral("pelmo: %1\n\n").arg(QLatin1String(error)) + Help; }

// The xcb platform, as on a desktop, with `display` as $DISPLAY.
Environment xcb(std::optional<QString> display) { return {{"QT_QPA_PLATFORM", std::nullopt}, {"DISPLAY", display}}; }

std::vector<CommandLineCase> commandLineCases() {
    const QString display = freeDisplay();
    const QString cannotOpen = QStringLiteral("pelmo: cannot open display %1\n").arg(display);
    return {
        {"Help", {"--help"}, {}, 0, Help, {}},
        {"QuestionMark", {"-?"}, {}, 0, Help, {}},
        {"HelpWithoutDisplay", {"-h"}, xcb(std::nullopt), 0, Help, {}},
        {"HelpAll", {"--help-all"}, {}, 0, HelpAll, {}},
        {"Version", {"-v"}, xcb(std::nullopt), 0, QStringLiteral("pelmo 1.21\n"), {}},
        {"UnknownOption", {"--bogus"}, {}, 2, {}, usageError("Unknown option 'bogus'.")},
        {"UnknownOptionWithoutDisplay", {"-x"}, xcb(std::nullopt), 2, {}, usageError("Unknown option 'x'.")},
        // A file to start with; one that cannot be read is said in the window, which starts as usual.
        {"MissingFile", {"-platform", "offscreen", "diagram.txt"}, {}, StartsTheEditor, {}, {}},
        {"SecondFile", {"diagram.txt", "game.pgn"}, {}, 2, {}, usageError("Unexpected argument 'game.pgn'.")},
        {"ArgumentAfterDashes", {"--", "diagram.txt", "-v"}, {}, 2, {}, usageError("Unexpected argument '-v'.")},
        {"MissingValue", {"-style"}, {}, 2, {}, usageError("Missing value after '-style'.")},
        // Qt would pass over this form without a word.
        {"ValueAfterEquals",
         {"-platform=offscreen"},
         {},
         2,
         {},
         usageError("Option '-platform' takes its value as the next argument.")},
        {"QtOptions", {"-platform", "offscreen", "-style", "fusion", "-reverse"}, {}, StartsTheEditor, {}, {}},
        {"QtOptionsWithTwoDashes",
         {"--platform", "offscreen", "-style=fusion", "--qwindowtitle", "x"},
         {},
         StartsTheEditor,
         {},
         {}},
        {"NoDisplay",
         {},
         xcb(std::nullopt),
         1,
         {},
         QStringLiteral("pelmo: cannot open display (DISPLAY is not set)\n")},
        {"NobodyAtTheDisplay", {}, xcb(display), 1, {}, cannotOpen},
        {"NobodyAtTheDisplayAsked", {"-platform", "xcb", "-display", display}, xcb(std::nullopt), 1, {}, cannotOpen},
        {"UnknownPlatform",
         {"-platform", "bogus"},
         {},
         1,
         {},
         QStringLiteral("pelmo: could not find the Qt platform plugin \"bogus\" (available: …")},
    };
}

// `text` is `expected`, or starts with it up to a closing "…".
bool matches(const QString& text, const QString& expected) {
    return expected.endsWith(QStringLiteral("…")) ? text.startsWith(expected.chopped(1)) : text == expected;
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// Starts a copy of the program in `dir`, offscreen with nothing else that picks a display and its
// per-user files in `dir`, with `changes` made to the environment; gives the copy's path.
QString startCopy(QProcess& pelmo, const QTemporaryDir& dir, const Environment& changes, const QStringList& arguments) {
    const QString program = dir.filePath(QStringLiteral("pelmo"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(PELMO_EXECUTABLE), program));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    for (const char* other : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"})
        environment.remove(QString::fromLatin1(other));
    for (const auto& [name, value] : changes) {
        if (value)
            environment.insert(QString::fromLatin1(name), *value);
        else
            environment.remove(QString::fromLatin1(name));
    }
    pelmo.setProcessEnvironment(environment);
    pelmo.start(program, arguments);
    return program;
}

TEST_P(CommandLine, AnswersOrStarts) {
    const CommandLineCase& c = GetParam();
    QTemporaryDir dir;
    QProcess pelmo;
    const QString program = startCopy(pelmo, dir, c.environment, c.arguments);
    ASSERT_TRUE(pelmo.waitForStarted());
    if (c.status == StartsTheEditor) {
        for (int i = 0; i < 500 && pelmo.state() == QProcess::Running && !catches(pelmo.processId(), SIGTERM); ++i)
            QThread::msleep(10);
        ASSERT_EQ(pelmo.state(), QProcess::Running) << pelmo.readAllStandardError().toStdString();
        ASSERT_TRUE(catches(pelmo.processId(), SIGTERM));
        ::kill(static_cast<pid_t>(pelmo.processId()), SIGTERM);
    }
    ASSERT_TRUE(pelmo.waitForFinished(10000));
    EXPECT_EQ(pelmo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pelmo.exitCode(), c.status == StartsTheEditor ? 0 : c.status);
    if (c.status == StartsTheEditor) {
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("pelmo.ini"))));
        return;
    }
    const QString out = QString::fromLocal8Bit(pelmo.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(pelmo.readAllStandardError());
    // The usage names the program as it was called.
    EXPECT_TRUE(matches(out, c.out.contains(QStringLiteral("%1")) ? c.out.arg(program) : c.out)) << out.toStdString();
    EXPECT_TRUE(matches(err, c.err.contains(QStringLiteral("%1")) ? c.err.arg(program) : c.err)) << err.toStdString();
    if (c.status == 1) {
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << "one line: " << err.toStdString();
    }
    EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("pelmo.ini"))) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(commandLineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// -- Scale factors from the environment --------------------------------------------------------------

struct ScaleCase {
    const char* name;
    const char* variable;
    const char* value;
    const char* used;  // what the program says it uses instead; nullptr: nothing said
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.variable << '=' << c.value; }

class ScaleFactors : public ::testing::TestWithParam<ScaleCase> {};

// Whatever the scale asked for, the window starts in bounded memory, and a termination signal
// closes it the normal way.
TEST_P(ScaleFactors, AreBoundedAndTheWindowStartsAndCloses) {
    const ScaleCase& c = GetParam();
    QTemporaryDir dir;
    QProcess pelmo;
    startCopy(pelmo, dir,
              {{"QT_SCALE_FACTOR", std::nullopt},
               {"QT_SCREEN_SCALE_FACTORS", std::nullopt},
               {c.variable, QString::fromLatin1(c.value)}},
              {});
    ASSERT_TRUE(pelmo.waitForStarted());
    for (int i = 0; i < 500 && pelmo.state() == QProcess::Running && !catches(pelmo.processId(), SIGTERM); ++i)
        QThread::msleep(10);
    ASSERT_EQ(pelmo.state(), QProcess::Running) << pelmo.readAllStandardError().toStdString();
    // Answered once the window stands: start-up must finish first.
    ::kill(static_cast<pid_t>(pelmo.processId()), SIGTERM);
    ASSERT_TRUE(pelmo.waitForFinished(10000));
    EXPECT_EQ(pelmo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pelmo.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("pelmo.ini"))));
    const QString err = QString::fromLocal8Bit(pelmo.readAllStandardError());
    const QString said =
        c.used ? QStringLiteral("%1=%2 is out of range; using %3\n").arg(c.variable, c.value, c.used) : QString();
    EXPECT_EQ(err.contains(QStringLiteral("out of range")), c.used != nullptr) << err.toStdString();
    EXPECT_TRUE(err.contains(said)) << err.toStdString();
    // The largest of the children so far, this one included.
    rusage usage{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 1024 * 1024) << "kilobytes at most";
}

const ScaleCase ScaleCases[] = {
    {"Zero", "QT_SCALE_FACTOR", "0", "0.5"},
    {"Negative", "QT_SCALE_FACTOR", "-1", "0.5"},
    {"Huge", "QT_SCALE_FACTOR", "1e9", "8"},
    {"Hundred", "QT_SCALE_FACTOR", "100", "8"},
    {"NotANumber", "QT_SCALE_FACTOR", "nan", "1"},
    {"Infinite", "QT_SCALE_FACTOR", "inf", "8"},
    {"Largest", "QT_SCALE_FACTOR", "8", nullptr},
    {"Smallest", "QT_SCALE_FACTOR", "0.5", nullptr},
    {"NoNumber", "QT_SCALE_FACTOR", "big", nullptr},
    {"TinyScreen", "QT_SCREEN_SCALE_FACTORS", "0.01", "0.5"},
    {"NamedScreens", "QT_SCREEN_SCALE_FACTORS", "offscreen=100;other=2", "offscreen=8;other=2"},
};

INSTANTIATE_TEST_SUITE_P(Environment, ScaleFactors, ::testing::ValuesIn(ScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The program finds its directory as the bytes the system gives, valid UTF-8 or not, keeps
// pelmo.ini there, and clears away what a killed save left there.
TEST(ProgramDirectory, NameThatIsNotUtf8) {
    QTemporaryDir dir;
    const std::string programDir = QFile::encodeName(dir.path()).toStdString() + "/pelmo-\xff\xfe";
    ASSERT_EQ(::mkdir(programDir.c_str(), 0755), 0);
    {
        std::ifstream in(PELMO_EXECUTABLE, std::ios::binary);
        std::ofstream out(programDir + "/pelmo", std::ios::binary);
        out << in.rdbuf();
    }
    ASSERT_EQ(::chmod((programDir + "/pelmo").c_str(), 0755), 0);
    std::ifstream pidMax("/proc/sys/kernel/pid_max");
    std::string nobody;
    pidMax >> nobody;
    const std::string stale = programDir + "/.pelmo.ini.saving-" + nobody + "-0";
    std::ofstream(stale) << "half a file";

    // Qt's strings cannot carry such a name to exec, so the shell builds it from its bytes.
    QProcess pelmo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    pelmo.setProcessEnvironment(environment);
    pelmo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pelmo.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                                            QStringLiteral("exec \"$0/pelmo-$(printf '\\377\\376')/pelmo\" "
                                                           "-platform offscreen"),
                                            dir.path()});
    ASSERT_TRUE(pelmo.waitForStarted());
    for (int i = 0; i < 500 && !catches(pelmo.processId(), SIGTERM); ++i) QThread::msleep(10);
    ASSERT_TRUE(catches(pelmo.processId(), SIGTERM));
    EXPECT_FALSE(std::ifstream(stale).is_open()) << "the stale temporary file is gone";
    ::kill(static_cast<pid_t>(pelmo.processId()), SIGTERM);
    ASSERT_TRUE(pelmo.waitForFinished(5000));
    EXPECT_EQ(pelmo.exitCode(), 0);

    std::ifstream ini(programDir + "/pelmo.ini", std::ios::binary);
    ASSERT_TRUE(ini.is_open()) << "pelmo.ini is beside the program";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ini), {}), pelmo::writeSettings(pelmo::defaultOptions()));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("config"))).exists()) << "nothing per user";
}

// -- Settings files the user may write but not read -------------------------------------------------

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

// Starts the copy of the program in `dir` offscreen, with its per-user files in dir/config, and
// ends it the normal way once it stands; gives its standard error. Under root it runs as the user
// nobody, who owns `dir`, so that the permissions of the files count.
QString runAsTheirOwner(const QTemporaryDir& dir) {
    QProcess pelmo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    pelmo.setProcessEnvironment(environment);
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) return QStringLiteral("(no user nobody)");
        const QByteArray root = QFile::encodeName(dir.path());
        for (const QString& entry : QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            ::chown(QFile::encodeName(dir.filePath(entry)).constData(), nobody->pw_uid, nobody->pw_gid);
        ::chown(root.constData(), nobody->pw_uid, nobody->pw_gid);
        pelmo.setChildProcessModifier([uid = nobody->pw_uid, gid = nobody->pw_gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) std::_Exit(127);
        });
    }
    pelmo.start(dir.filePath(QStringLiteral("pelmo")), {});
    if (!pelmo.waitForStarted()) return QStringLiteral("(did not start)");
    for (int i = 0; i < 500 && pelmo.state() == QProcess::Running && !catches(pelmo.processId(), SIGTERM); ++i)
        QThread::msleep(10);
    ::kill(static_cast<pid_t>(pelmo.processId()), SIGTERM);
    pelmo.waitForFinished(10000);
    EXPECT_EQ(pelmo.exitCode(), 0);
    return QString::fromLocal8Bit(pelmo.readAllStandardError());
}

// Such a file may hold options nobody has seen yet. It was taken for missing, and the defaults
// were written over it at close; now start-up says so, and the options go per user, where the
// next start reads them.
TEST(UnreadableSettings, AreSaidAndNeverWrittenOver) {
    for (const QString& name : {QStringLiteral("pelmo.ini"), QStringLiteral("pelmo.conf")}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELMO_EXECUTABLE), dir.filePath(QStringLiteral("pelmo"))));
        pelmo::Options kept = pelmo::defaultOptions();
        kept.captured = kept.flipped = true;
        const std::pair<QString, std::string> files[] = {{QStringLiteral("pelmo.ini"), pelmo::writeSettings(kept)},
                                                         {QStringLiteral("pelmo.conf"), pelmo::writePreferences(kept)}};
        for (const auto& [file, bytes] : files)
            std::ofstream(QFile::encodeName(dir.filePath(file)).toStdString()) << bytes;
        const QString unreadable = dir.filePath(name);
        ASSERT_TRUE(QFile::setPermissions(unreadable, QFile::WriteOwner));

        // What start-up can read: the defaults in place of the unreadable file's options.
        pelmo::Options read = kept;
        if (name == QStringLiteral("pelmo.ini")) read.captured = false;
        if (name == QStringLiteral("pelmo.conf")) read.flipped = false;
        const QString said = runAsTheirOwner(dir);
        EXPECT_TRUE(said.contains(QStringLiteral("pelmo: cannot read the settings: %1: Permission denied; left as "
                                                 "they are\n")
                                      .arg(unreadable)))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("pelmo: cannot replace the settings beside the program: %1: "
                                                 "Permission denied; kept in %2 instead\n")
                                      .arg(unreadable, dir.filePath(QStringLiteral("config/pelmo")))))
            << said.toStdString();
        const QString perUser = dir.filePath(QStringLiteral("config/pelmo/"));
        EXPECT_EQ(bytesOf(perUser + QStringLiteral("pelmo.ini")).toStdString(), pelmo::writeSettings(read));
        EXPECT_EQ(bytesOf(perUser + QStringLiteral("pelmo.conf")).toStdString(), pelmo::writePreferences(read));

        EXPECT_FALSE(runAsTheirOwner(dir).contains(QStringLiteral("cannot read"))) << "read per user";
        for (const auto& [file, bytes] : files)
            EXPECT_EQ(bytesOf(dir.filePath(file)).toStdString(), bytes) << "left as it was";
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(unreadable).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0200u);
        EXPECT_EQ(bytesOf(perUser + QStringLiteral("pelmo.ini")).toStdString(), pelmo::writeSettings(read));
    }
}

}  // namespace
