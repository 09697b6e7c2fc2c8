/*
 * Parses the command line before any window exists, answers the calls that need no editor, and
 * prepares the environment and Qt's messages for the calls that do. answerCommandLine registers
 * every option through describeOptions and rejects Qt value options written as "-name=value",
 * since Qt would silently drop them. It returns an exit status for help, version, usage errors,
 * --check and --to, or nothing so that the editor starts. boundScaleFactors and
 * exportDisplayOption rewrite environment variables before Qt reads them. PlatformStartGuard
 * installs holdMessage, which stores Qt's messages in the shared `held` record and turns a fatal
 * one into a single line and status 1; release() restores the earlier handler and replays what was
 * stored.
 */
#include "app/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "app/checkcommand.h"
#include "app/convertcommand.h"
#include "options/version.h"
#include "view/boardgeometry.h"

namespace pelmo {

namespace {

// Qt's own options, which QApplication takes out of the command line. The first three are the
// ones people use and --help shows; --help-all shows every one.
struct QtOption {
    const char* name;
    // describeOptions gives an option a value name only when this is set, and
    // valueAfterEqualsError only checks options that have one, so a switch written as "-reverse=1"
    // is not reported here.
    const char* valueName;  // nullptr: a switch
    const char* description;
    // Only style, stylesheet and qmljsdebugger set this, so "-style=Fusion" passes while
    // "-platform=xcb" is rejected.
    bool valueAfterEquals = false;  // Qt also takes "-name=value", not only "-name value"
};
// Order matters: the first ShownQtOptions entries (platform, display, style) are the ones plain
// --help lists.
constexpr QtOption QtOptions[] = {
    {"platform", "name", "Qt platform plugin to use (xcb, wayland, offscreen, ...), with its options after a colon."},
    {"display", "display", "X display to open (xcb), instead of $DISPLAY."},
    {"style", "style", "Widget style (Fusion, Windows, ...).", true},
    {"stylesheet", "file", "Style sheet to apply to the window.", true},
    {"reverse", nullptr, "Lays the window out from right to left."},
    {"widgetcount", nullptr, "Prints how many widgets were left undestroyed at the end."},
    {"platformpluginpath", "path", "Directory to load platform plugins from."},
    {"platformtheme", "name", "Qt platform theme to use."},
    {"plugin", "name", "Additional Qt plugin to load."},
    {"qwindowgeometry", "geometry", "Window geometry, as in 300x200+10+10."},
    {"geometry", "geometry", "Window geometry (xcb)."},
    {"qwindowicon", "file", "Window icon."},
    {"qwindowtitle", "title", "Window title."},
    {"title", "title", "Window title (xcb)."},
    {"name", "name", "Application name for the window manager (xcb)."},
    {"visual", "id", "X visual to use (xcb)."},
    {"nograb", nullptr, "Never grabs the mouse or the keyboard (xcb)."},
    {"dograb", nullptr, "Grabs the mouse and the keyboard even under a debugger (xcb)."},
    {"session", "id", "Session to restore."},
    {"qmljsdebugger", "value", "QML debugger settings.", true},
};
// The count of entries at the front of QtOptions that stay visible in plain help; every later one
// is hidden unless --help-all was given.
constexpr int ShownQtOptions = 3;

// "-platform=xcb" parses, but Qt ignores it, so it would be dropped without a word.
QString valueAfterEqualsError(const QStringList& arguments) {
    // mid(1) skips the program's name, and "--" ends the scan so that later arguments count as
    // files even when they start with a dash.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--")) break;
        if (!argument.startsWith(QLatin1Char('-'))) continue;
        // One or two leading dashes are cut, so "--platform=xcb" and "-platform=xcb" both give
        // "platform=xcb".
        const QString word = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        // Example: "platform=xcb" starts with "platform=", and platform takes a value without
        // valueAfterEquals, so the error names '-platform'.
        for (const QtOption& o : QtOptions)
            if (o.valueName && !o.valueAfterEquals && word.startsWith(QLatin1String(o.name) + QLatin1Char('=')))
                return QStringLiteral("Option '-%1' takes its value as the next argument.").arg(QLatin1String(o.name));
    }
    // Empty means nothing was found; answerCommandLine treats any other result as a failed parse
    // and prefers it to the parser's own error.
    return {};
}

void describeOptions(QCommandLineParser& parser, bool allQtOptions) {
    parser.setApplicationDescription(QStringLiteral("Pelmo: an editor for chess diagrams in text."));
    // Qt's options are single-dash words: -platform is one option, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // One option under three names, so isSet("help") is true for -?, -h and --help alike;
    // --help-all is separate so that it can widen the listing.
    parser.addOption({{QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
                      QStringLiteral("Displays help on commandline options.")});
    parser.addOption({QStringLiteral("help-all"), QStringLiteral("Displays help including every Qt option.")});
    parser.addVersionOption();
    // --check takes no value: the position comes from the positional file argument, or from
    // standard input when there is none.
    QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Says why the position in FILE, or on standard input, could not arise in a game."));
    // Kept out of the help, whose text stays as it was.
    check.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(check);
    // The third argument makes --to take a value, shown as "format"; usageError checks it against
    // isConversionFormat.
    QCommandLineOption to(QStringLiteral("to"),
                          QStringLiteral("Writes the position in FILE, or on standard input, as FORMAT (fen, "
                                         "diagram, png) to standard output."),
                          QStringLiteral("format"));
    to.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(to);
    // Every Qt option is registered so that the parser accepts it rather than calling it unknown;
    // QApplication still reads it from argv later.
    int shown = 0;
    for (const QtOption& o : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name), QString::fromLatin1(o.description));
        if (o.valueName) option.setValueName(QString::fromLatin1(o.valueName));
        // With allQtOptions true, short-circuit evaluation skips the counter, so every option
        // stays visible; otherwise entries from the fourth on are hidden.
        if (!allQtOptions && ++shown > ShownQtOptions) option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Writes in the local 8-bit encoding and adds no newline; each caller puts its own in the text.
void print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// What Qt said while it tried to start, kept until the application stands.
struct HeldMessage {
    QtMsgType type;
    // The category name is copied into owned bytes, so a held message does not depend on the
    // context object passed to the handler.
    QByteArray category;
    QString text;
};

// The single store shared by holdMessage, startFailure and release(); the lock serializes access
// to it, and previous is the handler that was replaced, used again on release.
struct HeldMessages {
    std::mutex lock;
    std::vector<HeldMessage> messages;
    QtMessageHandler previous = nullptr;
} held;

// "pelmo: cannot open display :99", or the platform's own reason.
QString startFailure(const QString& fatal) {
    // Example: an xcb message "could not connect to display :99" leaves ":99" and gives "cannot
    // open display :99"; with nothing after the phrase, DISPLAY is taken to be unset.
    const QString noConnection = QStringLiteral("could not connect to display");
    for (const HeldMessage& m : held.messages)
        if (m.category == "qt.qpa.xcb" && m.text.startsWith(noConnection)) {
            const QString display = m.text.mid(noConnection.size()).trimmed();
            return display.isEmpty() ? QStringLiteral("cannot open display (DISPLAY is not set)")
                                     : QStringLiteral("cannot open display ") + display;
        }
    // The fallback reason is the first line of the fatal text, replaced by the text of the first
    // held message in any qt.qpa category.
    QString reason = fatal.section(QLatin1Char('\n'), 0, 0);
    for (const HeldMessage& m : held.messages)
        if (m.category.startsWith("qt.qpa")) {
            reason = m.text;
            break;
        }
    // Qt names the empty plugin search path too, which tells nobody anything.
    reason.remove(QRegularExpression(QStringLiteral(" in \"\"\\.?$")));
    // Lower-cased so that it reads as a continuation after the "pelmo: " prefix.
    if (!reason.isEmpty()) reason[0] = reason[0].toLower();
    const QRegularExpressionMatch available =
        QRegularExpression(QStringLiteral("Available platform plugins are: ([^\\n]*?)\\.?\\s*$")).match(fatal);
    if (available.hasMatch()) reason += QStringLiteral(" (available: %1)").arg(available.captured(1));
    return reason;
}

// Ordinary messages are only stored here; nothing is printed until release() hands them on.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::lock_guard guard(held.lock);
    // A fatal message is answered while the lock is still held, so startFailure reads the stored
    // messages without interference.
    if (type != QtFatalMsg) {
        held.messages.push_back({type, QByteArray(context.category), text});
        return;
    }
    print(stderr, QStringLiteral("pelmo: %1\n").arg(startFailure(text)));
    std::fflush(stderr);
    // Half-built, the application must not run its exit handlers.
    std::_Exit(1);
}

// `factor` in range; the text itself when it is no number, which Qt ignores anyway.
QString boundFactor(const QString& factor) {
    // The text is trimmed before parsing, but an unchanged value returns the original text, so
    // boundScaleFactors sees no change and prints nothing.
    bool ok = false;
    const double asked = factor.trimmed().toDouble(&ok);
    // Text that is not a number, or a number already inside saneScale's range, comes back as it
    // was; only an out-of-range value is rewritten, as the bounded number.
    if (!ok || asked == saneScale(asked)) return factor;
    return QString::number(saneScale(asked));
}

// "2", or "1.5;2", or "DP-1=2;HDMI-1=1.5".
QString boundFactorList(const QString& list) {
    // Each ';' item is bounded on its own; an empty variable gives one empty item, which is not a
    // number and so stays unchanged.
    QStringList items = list.split(QLatin1Char(';'));
    for (QString& item : items) {
        // indexOf gives -1 when there is no '=', so named is 0 and the whole item is the factor;
        // for "DP-1=2" named is 5, "DP-1=" is kept and "2" is bounded.
        const qsizetype named = item.indexOf(QLatin1Char('=')) + 1;
        item = item.left(named) + boundFactor(item.mid(named));
    }
    return items.join(QLatin1Char(';'));
}

}  // namespace

void boundScaleFactors() {
    // Pairs each variable with its bounding function; both functions share one signature, so the
    // pairs share one type.
    for (const auto& [name, bound] :
         {std::pair{"QT_SCALE_FACTOR", &boundFactor}, {"QT_SCREEN_SCALE_FACTORS", &boundFactorList}}) {
        if (!qEnvironmentVariableIsSet(name)) continue;
        const QString asked = qEnvironmentVariable(name);
        const QString used = bound(asked);
        // An unchanged value is neither reported nor written back; only a changed value reaches
        // stderr and the environment.
        if (used == asked) continue;
        print(stderr, QStringLiteral("pelmo: %1=%2 is out of range; using %3\n").arg(QLatin1String(name), asked, used));
        // This takes effect only if it runs before Qt reads the variable.
        qputenv(name, used.toLocal8Bit());
    }
}

void exportDisplayOption(int argc, char* argv[]) {
    // i + 1 < argc ensures there is a value to take, so "-display" as the last argument is
    // ignored; when it appears twice, the later value wins.
    for (int i = 1; i + 1 < argc; ++i) {
        // After "--" the arguments are files, so a later "-display" is not read.
        if (std::strcmp(argv[i], "--") == 0) return;
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            qputenv("DISPLAY", argv[i + 1]);
    }
}

// The --version line in answerCommandLine reads both values, so this has to run before it.
void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("pelmo"));
    // verText is taken by pointer and length, so the conversion needs no terminator.
    QCoreApplication::setApplicationVersion(
        QString::fromLatin1(verText.data(), static_cast<qsizetype>(verText.size())));
}

namespace {

// The usage error in the command line, if any: more than one file, --check with --to, a format
// --to does not write.
QString usageError(const QCommandLineParser& parser) {
    // The checks run in order and the first failure wins: "pelmo a.fen b.fen" gives "Unexpected
    // argument 'b.fen'."
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return QStringLiteral("Unexpected argument '%1'.").arg(files[1]);
    const bool to = parser.isSet(QStringLiteral("to"));
    if (to && parser.isSet(QStringLiteral("check"))) return QStringLiteral("Give either --check or --to, not both.");
    if (to && !isConversionFormat(parser.value(QStringLiteral("to"))))
        return QStringLiteral("Unknown format '%1' after '--to': fen, diagram or png.")
            .arg(parser.value(QStringLiteral("to")));
    return {};
}

}  // namespace

// Every outcome except nullopt is a process exit status; `file` is filled even when an answer is
// returned, so --check and --to can read the position from it.
std::optional<int> answerCommandLine(int argc, char* argv[], QString& file) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describeOptions(parser, false);
    const QString equalsError = valueAfterEqualsError(arguments);
    // parse() rather than process(), so a bad command line comes back here as false instead of
    // ending the program inside Qt.
    const bool parsed = parser.parse(arguments) && equalsError.isEmpty();
    // A failed parse reports the "=value" error first, then the parser's own text; usage errors
    // are looked for only after a successful parse.
    const QString error = !parsed ? (equalsError.isEmpty() ? parser.errorText() : equalsError) : usageError(parser);
    const bool help = parsed && (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")));
    const bool version = parsed && parser.isSet(QStringLiteral("version"));
    const bool check = parsed && parser.isSet(QStringLiteral("check"));
    const bool to = parsed && parser.isSet(QStringLiteral("to"));
    // value(0) is empty when no file was given, which the editor and the answers take as "no
    // file".
    file = parsed ? parser.positionalArguments().value(0) : QString();
    // Nothing to answer: the editor starts.
    if (error.isEmpty() && !help && !version && !check && !to) return std::nullopt;
    // The picture needs an application of its own making; nothing else of Qt's is needed first.
    if (error.isEmpty() && to && !help && !version)
        return convertPosition(parser.value(QStringLiteral("to")), file, argc, argv);

    // The usage line names the program as it was called.
    QCoreApplication app(argc, argv);
    // A usage error goes to standard error with the whole help text after it, and gives status 2,
    // ahead of any help or version also asked for.
    if (!error.isEmpty()) {
        print(stderr, QStringLiteral("pelmo: %1\n\n%2").arg(error, parser.helpText()));
        return 2;
    }
    // --help and --version win over --check, as they do over --to.
    if (check && !help && !version) return checkPosition(file);
    if (help) {
        // A fresh parser, because the first one was set up with every Qt option after the first
        // three hidden; --help-all lists them all.
        QCommandLineParser all;
        describeOptions(all, parser.isSet(QStringLiteral("help-all")));
        print(stdout, all.helpText());
    } else {
        print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion()));
    }
    return 0;
}

// This needs to exist before QApplication is built, so that Qt's start-up messages and a fatal
// failure go through holdMessage.
PlatformStartGuard::PlatformStartGuard() { held.previous = qInstallMessageHandler(holdMessage); }

PlatformStartGuard::~PlatformStartGuard() { release(); }

// released_ makes this run once; the destructor calls it, so held messages are handed on even when
// release() is never called.
void PlatformStartGuard::release() {
    if (released_) return;
    released_ = true;
    std::vector<HeldMessage> messages;
    {
        // The handler is restored and the store emptied under one lock, so a message that comes
        // after goes straight to the earlier handler and none are lost in between; the replay runs
        // after the lock is dropped.
        std::lock_guard guard(held.lock);
        qInstallMessageHandler(held.previous);
        messages.swap(held.messages);
    }
    for (const HeldMessage& m : messages) {
        // Only the category survives into the replayed context; file, line and function are not
        // kept, and an empty category is passed as null.
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        held.previous(m.type, context, m.text);
    }
}

}  // namespace pelmo
