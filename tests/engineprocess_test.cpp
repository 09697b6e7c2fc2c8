// The engine as a child process, against a fake engine that answers as each test tells it; and
// that no engine outlives the program that started it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fstream>

#include "app/engineprocess.h"

namespace pelmo {
namespace {

// Full FEN records; the one after 1.e4 writes no en-passant square, and the engine's scores for it
// are from Black's side.
constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* AfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
using Kind = uci::Score::Kind;

// Running, and not a zombie waiting to be reaped.
bool alive(qint64 pid) {
    // Reads the pid, the command and the state letter; once the process is gone the file cannot be
    // opened, the read fails and the result is false.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string skip, state;
    return stat >> skip >> skip >> state && state != "Z";
}

bool gone(qint64 pid) {
    return QTest::qWaitFor([pid] { return !alive(pid); }, 5000);
}

class Engine : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Initialised after dir, because dir is declared first; the fake engine opens this path for
    // appending, so restarts within one test add to the same file.
    QString log = dir.filePath(QStringLiteral("engine.log"));

    // The fake engine in `mode`; short waits for its answers, so that a silent one is found out soon.
    std::unique_ptr<EngineProcess> engine(const char* mode, int answerMs = 1000) {
        // The fake engine reads its mode and log path from the environment when it starts, so a
        // later qputenv reaches only engines started after it.
        qputenv("FAKE_ENGINE", mode);
        qputenv("FAKE_ENGINE_LOG", QFile::encodeName(log));
        // As the log in AnalysesAPosition shows, the first two settings become the Threads and
        // Hash options and the last becomes the go movetime.
        return std::make_unique<EngineProcess>(QStringLiteral(FAKE_ENGINE), EngineSettings{1, 64, answerMs, 20000});
    }

    static bool reaches(EngineProcess& e, EngineStatus status) {
        return QTest::qWaitFor([&] { return e.report().status == status; }, 10000);
    }

    QStringList received() const {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// The normal fake sends a depth-1 line at 20 centipawns, then a depth-2 line at 35 with three
// moves, then its best move; the report keeps the depth-2 line.
TEST_F(Engine, AnalysesAPosition) {
    auto e = engine("normal");
    int reports = 0;
    QObject::connect(e.get(), &EngineProcess::reportChanged, [&] { ++reports; });
    e->analyse({Start, Side::White});
    ASSERT_TRUE(reaches(*e, EngineStatus::Finished));
    EXPECT_EQ(e->report().analysis,
              (EngineAnalysis{Start, Side::White, uci::Score{Kind::Centipawns, 35}, 2, {"e2e4", "e7e5", "g1f3"}}));
    EXPECT_EQ(e->report().engineName, "Fake Engine 1.0");
    EXPECT_GE(reports, 3);
    EXPECT_EQ(received(), (QStringList{"uci", "setoption name Threads value 1", "setoption name Hash value 64",
                                       "isready", QStringLiteral("position fen ") + Start, "go movetime 20000"}));
}

struct ScoreCase {
    const char* mode;
    const char* fen;
    Side side;
    uci::Score score;
};

class Scores : public Engine, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(Scores, FromWhitesSide) {
    auto e = engine(GetParam().mode);
    e->analyse({GetParam().fen, GetParam().side});
    ASSERT_TRUE(reaches(*e, EngineStatus::Finished));
    EXPECT_EQ(e->report().analysis.score, GetParam().score);
}

// Each case turns a score from the side to move into White's view: normal after 1.e4 says 35 for
// Black, stored as -35; mate 2 becomes -2 with Black to move; mated's -3 becomes 3.
INSTANTIATE_TEST_SUITE_P(Modes, Scores,
                         ::testing::Values(ScoreCase{"normal", AfterE4, Side::Black, {Kind::Centipawns, -35}},
                                           ScoreCase{"mate", Start, Side::White, {Kind::Mate, 2}},
                                           ScoreCase{"mate", AfterE4, Side::Black, {Kind::Mate, -2}},
                                           ScoreCase{"mated", Start, Side::White, {Kind::Mate, -3}},
                                           ScoreCase{"mated", AfterE4, Side::Black, {Kind::Mate, 3}}),
                         [](const auto& info) {
                             return std::string(info.param.mode) + (info.param.side == Side::White ? "White" : "Black");
                         });

TEST_F(Engine, ABestMoveWithoutInfo) {
    auto e = engine("bare");
    e->analyse({Start, Side::White});
    ASSERT_TRUE(reaches(*e, EngineStatus::Finished));
    // With no info line the score stays empty, the depth stays 0 and the line holds only the best
    // move.
    EXPECT_EQ(e->report().analysis, (EngineAnalysis{Start, Side::White, std::nullopt, 0, {"e2e4"}}));
}

// The garbage fake sends binary bytes, a 100000-character line and early uciok and readyok
// look-alikes, then malformed info lines and a bad best move; the expected analysis is exactly
// normal's.
TEST_F(Engine, GarbageIsPassedOverLineByLine) {
    auto e = engine("garbage");
    e->analyse({Start, Side::White});
    ASSERT_TRUE(reaches(*e, EngineStatus::Finished));
    EXPECT_EQ(e->report().analysis,
              (EngineAnalysis{Start, Side::White, uci::Score{Kind::Centipawns, 35}, 2, {"e2e4", "e7e5", "g1f3"}}));
}

TEST_F(Engine, ANewPositionStopsTheSearchAndStopKeepsTheAnalysis) {
    auto e = engine("slow");
    e->analyse({Start, Side::White});
    // The slow fake's score counts the positions it has been sent, so 1 marks the first position.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->report().analysis.score.has_value(); }, 10000));
    EXPECT_EQ(e->report().analysis.score, (uci::Score{Kind::Centipawns, 1}));
    e->analyse({AfterE4, Side::Black});
    // The second position's line: its score counts two positions, seen from White's side.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->report().analysis.score.has_value(); }, 10000));
    EXPECT_EQ(e->report().analysis.score, (uci::Score{Kind::Centipawns, -2}));
    EXPECT_EQ(e->report().analysis.fen, AfterE4);
    EXPECT_EQ(e->report().status, EngineStatus::Searching);
    // mid(4) skips the four handshake lines; the old search is stopped before the new position is
    // sent.
    EXPECT_EQ(received().mid(4), (QStringList{QStringLiteral("position fen ") + Start, "go movetime 20000", "stop",
                                              QStringLiteral("position fen ") + AfterE4, "go movetime 20000"}));

    e->stop();
    EXPECT_EQ(e->report().status, EngineStatus::Stopped);
    // The slow fake answers stop with a best move; this wait lets that answer arrive, and the
    // status must stay Stopped with the score kept.
    QTest::qWait(200);
    EXPECT_EQ(e->report().status, EngineStatus::Stopped);
    EXPECT_EQ(e->report().analysis.score, (uci::Score{Kind::Centipawns, -2}));
    EXPECT_EQ(received().last(), "stop");
}

TEST_F(Engine, ACrashIsSaidAndTheNextPositionIsTriedAgain) {
    auto e = engine("crash");
    e->analyse({Start, Side::White});
    ASSERT_TRUE(reaches(*e, EngineStatus::Crashed));
    EXPECT_EQ(e->processId(), 0);
    // The crashed engine is started anew for the next position, and the new process reads this
    // mode.
    qputenv("FAKE_ENGINE", "normal");
    e->analyse({AfterE4, Side::Black});
    ASSERT_TRUE(reaches(*e, EngineStatus::Finished));
    EXPECT_EQ(e->report().analysis.fen, AfterE4);
}

struct HungCase {
    const char* name;
    const char* mode;
    bool stop;  // stop the search first, and wait for its best move
};

class Hung : public Engine, public ::testing::WithParamInterface<HungCase> {};

TEST_P(Hung, IsEndedAfterTheWait) {
    // With a 300 ms answer wait: silent answers nothing, not even uci, and hang sends one info
    // line after go but no best move when stopped.
    auto e = engine(GetParam().mode, 300);
    e->analyse({Start, Side::White});
    if (GetParam().stop) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return e->report().analysis.score.has_value(); }, 10000));
        e->stop();
    }
    // Read while the engine runs, because processId() gives 0 once the engine has been ended.
    const qint64 pid = e->processId();
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(reaches(*e, EngineStatus::NoAnswer));
    EXPECT_TRUE(gone(pid));
    EXPECT_EQ(e->processId(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Hung,
                         ::testing::Values(HungCase{"SilentFromTheStart", "silent", false},
                                           HungCase{"SilentAfterStop", "hang", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Engine, NoneFoundOrNoneThatRuns) {
    // An empty path gives NotFound at once, with no wait; a file that exists but is no program
    // gives CannotStart only later.
    EngineProcess none(QString(), EngineSettings{});
    none.analyse({Start, Side::White});
    EXPECT_EQ(none.report().status, EngineStatus::NotFound);

    QFile notAProgram(dir.filePath(QStringLiteral("stockfish")));
    ASSERT_TRUE(notAProgram.open(QIODevice::WriteOnly));
    notAProgram.write("not a program\n");
    notAProgram.close();
    EngineProcess cannot(findEngine(notAProgram.fileName()), EngineSettings{});
    cannot.analyse({Start, Side::White});
    EXPECT_TRUE(reaches(cannot, EngineStatus::CannotStart));
}

TEST(FindEngine, OnThePathInTheGamesDirectoryOrAsGiven) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("myengine"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_ENGINE), program));
    EXPECT_EQ(findEngine(program), program);
    EXPECT_EQ(findEngine(dir.filePath(QStringLiteral("missing"))), QString());
    // Only EXPECTs follow this change to PATH, so the old PATH is always restored at the end.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()));
    EXPECT_EQ(findEngine(QStringLiteral("myengine")), program);
    EXPECT_EQ(findEngine(QStringLiteral("nosuchengine")), QString());
    // Debian puts its engines in /usr/games, which a desktop's PATH often lacks.
    if (QFile::exists(QStringLiteral("/usr/games/stockfish"))) {
        EXPECT_EQ(findEngine(QString()), QStringLiteral("/usr/games/stockfish"));
    }
    qputenv("PATH", path);
}

// Even an engine that ignores "quit" and its input closing ends with the object that runs it.
TEST_F(Engine, EndsWithItsOwner) {
    // The stubborn fake ignores SIGTERM, SIGHUP, SIGPIPE and quit, and loops on pause() once its
    // input closes.
    auto e = engine("stubborn");
    e->analyse({Start, Side::White});
    ASSERT_TRUE(reaches(*e, EngineStatus::Finished));
    const qint64 pid = e->processId();
    ASSERT_TRUE(alive(pid));
    e.reset();
    EXPECT_TRUE(gone(pid));
}

// Killed outright, the program gets no chance to end its engine: the kernel does.
TEST_F(Engine, DiesWithAKilledProgram) {
    // Set in this process, so that the holder inherits it and hands it on to its engine.
    qputenv("FAKE_ENGINE", "stubborn");
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QStringLiteral(ENGINE_HOLDER), {QStringLiteral(FAKE_ENGINE)});
    // The holder prints the engine's pid only once the analysis has finished, so the first line is
    // that pid.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    const qint64 pid = holder.readLine().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(alive(pid));
    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(5000));
    EXPECT_TRUE(gone(pid));
    if (alive(pid)) ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace
}  // namespace pelmo
