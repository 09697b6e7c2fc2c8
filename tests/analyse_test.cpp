// `pelmo --analyse` through the real executable: with a fake engine that answers as told, found as
// Debian's stockfish on PATH or named in pelmo.conf, and with the real stockfish.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Start and AfterE4 differ in the side to move; the tests expect one engine answer printed as
// +0.35 for the first and as -0.35 for the second.
constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* AfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
// White mates with Qxf7.
constexpr const char* AfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
// Used only with the real stockfish, which must answer it with a one-move mate.
constexpr const char* MateInOne = "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 0 1";

// The exit code and both output streams of one run, decoded as UTF-8.
struct Outcome {
    int status;
    QString out;
    QString err;
};

class Analyse : public ::testing::Test {
protected:
    // Each test has its own directory, removed with the fixture; the copied program, the config
    // directory, bin and pelmo.conf all live in it.
    QTemporaryDir dir;
    // The program runs from the temporary directory, so the pelmo.conf that conf writes lies
    // beside it.
    QString program = dir.filePath(QStringLiteral("pelmo"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELMO_EXECUTABLE), program));
        // The config directory points into the temporary directory, so no run reads or writes the
        // user's own settings.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // Without any display variable the runs have no window system, so --analyse must work
        // without one.
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(display));
    }

    // The fake engine in `mode`, as the stockfish that PATH finds first.
    void fakeStockfish(const char* mode) {
        QDir(dir.path()).mkdir(QStringLiteral("bin"));
        // FAKE_ENGINE is a path the build gives; the link makes it the stockfish in bin.
        ASSERT_TRUE(QFile::link(QStringLiteral(FAKE_ENGINE), dir.filePath(QStringLiteral("bin/stockfish"))));
        // The directory is put in front of PATH; the "bin:" argument leaves the colon that
        // separates it from the old PATH.
        environment.insert(QStringLiteral("PATH"),
                           dir.filePath(QStringLiteral("bin:")) + environment.value(QStringLiteral("PATH")));
        // The mode is read from the environment, so a test can change it between runs without
        // linking again.
        environment.insert(QStringLiteral("FAKE_ENGINE"), QString::fromLatin1(mode));
    }

    void conf(const QByteArray& bytes) {
        QFile f(dir.filePath(QStringLiteral("pelmo.conf")));
        // WriteOnly empties the file first, so each call replaces the whole conf, and empty bytes
        // leave an empty one; the file closes when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    Outcome run(const QStringList& arguments, const QByteArray& input = {}) {
        QProcess pelmo;
        pelmo.setProcessEnvironment(environment);
        pelmo.start(program, arguments);
        EXPECT_TRUE(pelmo.waitForStarted());
        pelmo.write(input);
        // Closing standard input lets the program see the end of the position it reads.
        pelmo.closeWriteChannel();
        // Thirty seconds bound every run; the "silent" case needs pelmo to give up on the engine
        // well before that.
        EXPECT_TRUE(pelmo.waitForFinished(30000));
        // EXPECT rather than ASSERT, so that a failed run still returns an Outcome for the
        // caller's checks.
        EXPECT_EQ(pelmo.exitStatus(), QProcess::NormalExit);
        return {pelmo.exitCode(), QString::fromUtf8(pelmo.readAllStandardOutput()),
                QString::fromUtf8(pelmo.readAllStandardError())};
    }
};

TEST_F(Analyse, PrintsTheEvaluationAndTheLine) {
    fakeStockfish("normal");
    struct Case {
        QStringList arguments;
        QByteArray input;
        const char* out;
    };
    const QString file = dir.filePath(QStringLiteral("position.fen"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AfterE4);
    f.close();
    // With no argument and with "-" the position comes from standard input; the single-dash
    // spelling with a [FEN "…"] tag is also accepted.
    const Case cases[] = {
        {{"--analyse"}, Start, "+0.35 e4 e5 Nf3\n"},
        {{"--analyse", "-"}, Start, "+0.35 e4 e5 Nf3\n"},
        // The fake engine's line is the same for every position: here its first move cannot be played.
        {{"--analyse", "--depth", "3", file}, {}, "-0.35\n"},
        {{"-analyse", "--movetime", "100"}, QByteArray("[FEN \"") + AfterE4 + "\"]", "-0.35\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.arguments, c.input);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromLatin1(c.out)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.err, QString());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pelmo.ini")))) << "nothing is written";
}

TEST_F(Analyse, MateScores) {
    fakeStockfish("mate");
    EXPECT_EQ(run({"--analyse"}, AfterE4E5).out, QStringLiteral("#2 Qh5 g6 Qxe5+\n"));
    environment.insert(QStringLiteral("FAKE_ENGINE"), QStringLiteral("mated"));
    EXPECT_EQ(run({"--analyse"}, AfterE4).out, QStringLiteral("#3\n")) << "Black to move is mated";
}

TEST_F(Analyse, TheEngineNamedInPelmoConf) {
    // PATH is left alone here, so the engine can only be found through the conf; its "bare" mode
    // gives a line whose evaluation prints as "?".
    conf(QByteArray("[General]\nengine=") + FAKE_ENGINE + "\n");
    environment.insert(QStringLiteral("FAKE_ENGINE"), QStringLiteral("bare"));
    const Outcome r = run({"--analyse", "--depth", "1"}, Start);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("? e4\n"));
}

TEST_F(Analyse, FailuresSayWhyOnOneLine) {
    struct Case {
        const char* mode;
        QByteArray conf;
        QByteArray input;
        QString err;
    };
    // A conf naming an engine path inside the temporary directory that does not exist.
    const QByteArray missing = "[General]\nengine=" + dir.filePath(QStringLiteral("nothing-here")).toUtf8() + "\n";
    const Case cases[] = {
        {"normal", {}, "hello", QStringLiteral("pelmo: no position in standard input\n")},
        {"crash", {}, Start, QStringLiteral("pelmo: the chess engine stopped during the search\n")},
        {"normal", missing, Start,
         QStringLiteral("pelmo: no chess engine at %1 (engine in pelmo.conf)\n").arg(dir.filePath("nothing-here"))},
        {"silent", {}, Start, QStringLiteral("pelmo: the chess engine did not answer in time\n")},
    };
    // Linked once for every case; each case changes only the mode and rewrites the conf, empty for
    // all but the missing engine.
    fakeStockfish("normal");
    for (const Case& c : cases) {
        environment.insert(QStringLiteral("FAKE_ENGINE"), QString::fromLatin1(c.mode));
        conf(c.conf);
        const Outcome r = run({"--analyse"}, c.input);
        EXPECT_EQ(r.status, 1) << c.mode;
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err.toStdString(), c.err.toStdString());
    }
    // No input is written; the named file does not exist, and the message ends in the system's
    // reason, so only its start and single line are checked.
    const Outcome unreadable = run({"--analyse", dir.filePath(QStringLiteral("no-such-file"))});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_TRUE(unreadable.err.startsWith(QStringLiteral("pelmo: cannot read %1: ").arg(dir.filePath("no-such-file"))))
        << unreadable.err.toStdString();
    EXPECT_EQ(unreadable.err.count(u'\n'), 1);
}

// The engine is never asked about a position that cannot occur: its reasons go to standard error,
// as --check words them.
TEST_F(Analyse, AnImpossiblePositionIsNotAnalysed) {
    fakeStockfish("normal");
    const QString log = dir.filePath(QStringLiteral("engine.log"));
    // Its absence at the end shows that the engine never ran.
    environment.insert(QStringLiteral("FAKE_ENGINE_LOG"), log);
    // No black king; a pawn on the first rank; Black in check with White to move; White castling
    // rights without white rooks.
    for (const char* fen : {"8/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/P3K3 w - - 0 1",
                            "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1", "r3k2r/8/8/8/8/8/8/4K3 b KQ - 0 1"}) {
        const Outcome r = run({"--analyse"}, fen);
        const Outcome check = run({"--check"}, fen);
        EXPECT_EQ(r.status, 1) << fen;
        EXPECT_EQ(r.out, QString()) << fen;
        EXPECT_FALSE(r.err.isEmpty()) << fen;
        // --analyse gives on standard error exactly what --check prints on standard output.
        EXPECT_EQ(r.err, check.out) << fen;
    }
    EXPECT_FALSE(QFile::exists(log)) << "the engine was never started";
}

TEST_F(Analyse, UsageErrors) {
    // Each row has up to four arguments, padded with nullptr, which the loop skips.
    const char* cases[][4] = {
        {"--analyse", "--depth", "0", nullptr},     {"--analyse", "--depth", "x", nullptr},
        {"--analyse", "--movetime", "-5", nullptr}, {"--analyse", "--depth", "3", "--movetime"},
        {"--analyse", "a.txt", "b.txt", nullptr},   {"--analyse", "--bogus", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        QStringList arguments;
        for (const char* a : c)
            if (a) arguments << QString::fromLatin1(a);
        const Outcome r = run(arguments, Start);
        EXPECT_EQ(r.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("pelmo: "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("[FILE|-]"))) << "with the usage";
    }
    const Outcome both = run({"--analyse", "--depth", "3", "--movetime", "10"}, Start);
    EXPECT_EQ(both.status, 2);
    // Both limits together are a usage error with a message of its own, before the usage.
    EXPECT_TRUE(both.err.startsWith(QStringLiteral("pelmo: Give either --depth or --movetime, not both.\n")));
    // --help is not an error: exit 0 and the usage on standard output.
    const Outcome help = run({"--analyse", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--movetime <MS>"))) << help.out.toStdString();
}

TEST_F(Analyse, RealStockfishFindsTheMate) {
    // Debian installs stockfish in /usr/games, which may not be on PATH, so both places are
    // searched.
    if (QStandardPaths::findExecutable(QStringLiteral("stockfish"), {QStringLiteral("/usr/games")}).isEmpty() &&
        QStandardPaths::findExecutable(QStringLiteral("stockfish")).isEmpty())
        GTEST_SKIP() << "stockfish is not installed (scripts/deps.sh installs it)";
    const Outcome r = run({"--analyse", "--depth", "4"}, MateInOne);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("#1 Qxf7#\n"));
    // Black mates in two, whichever defence White's line takes.
    const Outcome black = run({"--analyse", "--depth", "14"}, "k7/8/8/8/8/7K/r7/1r6 b - - 0 1");
    EXPECT_EQ(black.status, 0) << black.err.toStdString();
    // The score of a mate for Black is negative, and the line ends in a mating move.
    EXPECT_TRUE(black.out.startsWith(QStringLiteral("#-2 ")) && black.out.endsWith(QStringLiteral("#\n")))
        << black.out.toStdString();
    // Three spaces: the score followed by three moves of the line.
    EXPECT_EQ(black.out.count(u' '), 3) << black.out.toStdString();
}

}  // namespace
