/*
 * Answers the analysing command line without opening a window. answerAnalyse first scans the raw
 * arguments, so any other command line costs nothing, then builds a QCoreApplication and a parser
 * and turns the options into an AnalyseRequest or a usage error. It reads the position the way the
 * check command does and refuses impossible ones before any engine sees them. analyse then runs
 * the engine inside a local event loop until its report is final, and prints one line. Exit
 * statuses are 0 when a line is printed, 1 for input or engine failures, and 2 for usage errors.
 */
#include "app/analysecommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>
#include <variant>

#include "app/checkcommand.h"
#include "app/engineprocess.h"
#include "app/preferencesfile.h"
#include "diagram/fen.h"
#include "engine/analysistext.h"

namespace pelmo {

namespace {

// Without a limit the search is as deep as a quick look wants: a second or two on a desktop.
constexpr int DefaultDepth = 20;
constexpr int MaxDepth = 200;
// One day: 24 × 60 × 60 × 1000 = 86,400,000 ms, well inside an int.
constexpr int MaxMovetimeMs = 24 * 60 * 60 * 1000;

// readRequest leaves exactly one of depth and movetimeMs set, so the engine always gets a single
// limit.
struct AnalyseRequest {
    std::optional<int> depth;
    std::optional<int> movetimeMs;
    QString file;  // "-" for standard input
};

void print(std::FILE* stream, const QString& text) { std::fputs(text.toUtf8().constData(), stream); }

int fail(const QString& why) {
    print(stderr, QStringLiteral("pelmo: %1\n").arg(why));
    return 1;
}

// Runs before any Qt object exists. Both dash forms count, matching the parser's single-dash mode.
// Anything after "--" is a positional argument, so a file named --analyse given there does not
// count.
bool asksToAnalyse(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") return false;
        if (argument == "--analyse" || argument == "-analyse") return true;
    }
    return false;
}

void describe(QCommandLineParser& parser) {
    // Makes "-depth 5" read as "--depth 5" rather than as the letters -d -e -p -t -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Pelmo: prints a chess engine's evaluation and best line for the position in FILE."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("analyse"), QStringLiteral("Analyses the position with the chess engine.")});
    parser.addOption(
        {QStringLiteral("depth"), QStringLiteral("Searches to this depth (default 20)."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("movetime"), QStringLiteral("Searches for this many milliseconds."), QStringLiteral("MS")});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A text diagram or a FEN; - or nothing: standard input."),
                                 QStringLiteral("[FILE|-]"));
}

// A value only when the whole text is a whole number from 1 to `most`. For a depth of "0", "abc"
// or "201" the result is nullopt, and toInt also fails on overflow.
std::optional<int> number(const QCommandLineParser& parser, const QString& name, int most) {
    bool ok = false;
    const int n = parser.value(name).toInt(&ok);
    return ok && n >= 1 && n <= most ? std::optional(n) : std::nullopt;
}

// The request, or the usage error that it is.
std::variant<AnalyseRequest, QString> readRequest(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return QStringLiteral("Unexpected argument '%1'.").arg(files[1]);
    // No FILE argument means standard input.
    AnalyseRequest request{std::nullopt, std::nullopt, files.value(0, QStringLiteral("-"))};
    const bool depth = parser.isSet(QStringLiteral("depth")), movetime = parser.isSet(QStringLiteral("movetime"));
    if (depth && movetime) return QStringLiteral("Give either --depth or --movetime, not both.");
    // The assignment stores the parsed value; an empty optional is the error.
    if (depth && !(request.depth = number(parser, QStringLiteral("depth"), MaxDepth)))
        return QStringLiteral("--depth takes a whole number from 1 to %1.").arg(MaxDepth);
    if (movetime && !(request.movetimeMs = number(parser, QStringLiteral("movetime"), MaxMovetimeMs)))
        return QStringLiteral("--movetime takes a whole number of milliseconds from 1 to %1.").arg(MaxMovetimeMs);
    // Neither option given: search to DefaultDepth, so the search still has a limit.
    if (!depth && !movetime) request.depth = DefaultDepth;
    return request;
}

// `program` is the engine named in pelmo.conf, or empty. When it is empty and no engine is found,
// the message suggests installing the default package; otherwise it names the configured path. Any
// other unfinished status falls to the default text.
QString failure(EngineStatus status, const QString& program) {
    switch (status) {
        case EngineStatus::NotFound:
            return program.isEmpty() ? QStringLiteral("no chess engine found; install one with: apt install %1")
                                           .arg(QLatin1String(DefaultEnginePackage))
                                     : QStringLiteral("no chess engine at %1 (engine in pelmo.conf)").arg(program);
        case EngineStatus::CannotStart: return QStringLiteral("the chess engine %1 cannot be started").arg(program);
        case EngineStatus::Crashed: return QStringLiteral("the chess engine stopped during the search");
        case EngineStatus::NoAnswer: return QStringLiteral("the chess engine did not answer in time");
        default: return QStringLiteral("the chess engine did not finish");
    }
}

// The engine's line for the position, printed; or why there is none.
int analyse(const Position& position, const AnalyseRequest& request) {
    const SettingsFile settings = programSettings();
    const EngineConfig config = loadEngineConfig(settings.sibling("pelmo.conf"));
    const QString configured = QString::fromStdString(config.program.value_or(std::string()));
    EngineProcess engine(findEngine(configured), config.settings());
    QEventLoop loop;
    // The loop quits on the first report whose status is final.
    QObject::connect(&engine, &EngineProcess::reportChanged, &loop, [&] {
        if (isFinal(engine.report().status)) loop.quit();
    });
    // FEN text is ASCII, so each code point narrows to one char.
    const std::u32string fen = writeFen(position).text;
    engine.analyse({std::string(fen.begin(), fen.end()), position.toMove, request.depth, request.movetimeMs});
    // The engine may reach a final status inside analyse itself, for instance when it cannot
    // start. quit on a loop that is not yet running does nothing, so exec would then wait forever;
    // the check skips it.
    if (!isFinal(engine.report().status)) loop.exec();
    const EngineReport& report = engine.report();
    if (report.status != EngineStatus::Finished) return fail(failure(report.status, configured));
    print(stdout, QString::fromStdString(analysisLine(report.analysis)) + QLatin1Char('\n'));
    return 0;
}

}  // namespace

std::optional<int> answerAnalyse(int argc, char* argv[]) {
    if (!asksToAnalyse(argc, argv)) return std::nullopt;
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    describe(parser);
    // parse rather than process, so errors come back here instead of ending the program.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    // Help asked for wins over every other option and exits with 0.
    if (parsed && parser.isSet(QStringLiteral("help"))) {
        print(stdout, parser.helpText());
        return 0;
    }
    // A parse error takes the same path as a bad value: the message and the help text, exit status
    // 2.
    const auto request = parsed ? readRequest(parser) : std::variant<AnalyseRequest, QString>(parser.errorText());
    if (const QString* error = std::get_if<QString>(&request)) {
        print(stderr, QStringLiteral("pelmo: %1\n\n%2").arg(*error, parser.helpText()));
        return 2;
    }
    const AnalyseRequest& r = std::get<AnalyseRequest>(request);
    const std::variant<InputPosition, QString> input = readInputPosition(r.file);
    if (const QString* why = std::get_if<QString>(&input)) return fail(*why);
    // An engine handed a position that cannot occur may crash or answer nonsense.
    const QStringList reasons = reasonsAgainst(std::get<InputPosition>(input));
    if (!reasons.empty()) {
        print(stderr, reasons.join(u'\n') + u'\n');
        return 1;
    }
    return analyse(std::get<InputPosition>(input).position, r);
}

}  // namespace pelmo
