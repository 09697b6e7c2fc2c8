// `pelmo --check`, run as the real executable with no display: what it prints and how it exits.
#include "pelmoprocess.h"

namespace {

using pelmo::test::inFile;

// The output is decoded from UTF-8 so that expectations compare as text.
struct Outcome {
    int status;
    QString out, err;
};

Outcome pelmo(const QStringList& arguments, const QByteArray& input = {}) {
    const pelmo::test::Outcome run = pelmo::test::runPelmo(arguments, input);
    return {run.status, QString::fromUtf8(run.out), run.err};
}

const QStringList Check{QStringLiteral("--check")};

TEST(Check, APositionThatCouldArisePrintsNothing) {
    // A position that could arise must exit with 0 and write nothing to either stream.
    const Outcome run = pelmo(Check, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QString());
}

TEST(Check, EachReasonOnALineOfItsOwn) {
    // Each reason is expected on a line of its own, in this order, with status 1 and nothing on
    // standard error.
    const Outcome run = pelmo(Check + QStringList{QStringLiteral("-")}, "4k3/8/8/8/4R3/8/PPPPPPPP/R3K1NR w KQk - 0 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QStringLiteral("手番でない黒の王に王手がかかっています\n"
                                      "白の成った駒が、なくなった兵の数より多くあります\n"
                                      "黒のキャスリングの権利が、王か塔のいない側にあります\n"));
    EXPECT_EQ(run.err, QString());
}

TEST(Check, SpeaksTheSystemsLanguage) {
    // The position has a white king and no black one, so exactly one reason is expected.
    const QByteArray noKing = "8/8/8/8/8/8/8/4K3 w - - 0 1";
    const struct {
        const char* lang;
        QString out;
    } cases[] = {
        {"ja_JP.UTF-8", QStringLiteral("黒の王がありません\n")},
        {"en_GB.UTF-8", QStringLiteral("Black has no king\n")},
        {"de_DE.UTF-8", QStringLiteral("Black has no king\n")},
    };
    // LANG is set before each run. The test expects Japanese under ja_JP, and English under both
    // en_GB and de_DE.
    for (const auto& c : cases) {
        qputenv("LANG", c.lang);
        EXPECT_EQ(pelmo(Check, noKing).out, c.out) << c.lang;
    }
    // LANG is set to C.UTF-8 so that later runs in this process all start from the same locale.
    qputenv("LANG", "C.UTF-8");
}

TEST(Check, ReadsADiagramFromAFile) {
    QTemporaryDir dir;
    // The file holds a diagram, not FEN, and yields two reasons.
    const QString file = inFile(dir, QStringLiteral("│▼王│▼兵│\n黒番\n").toUtf8());
    const Outcome run = pelmo(Check + QStringList{file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QStringLiteral("白の王がありません\n黒の兵が1段目か8段目にあります\n"));
}

TEST(Check, AnUnreadableInputIsOneLineOnStandardError) {
    QTemporaryDir dir;
    struct Case {
        QStringList arguments;
        QByteArray input;
        QString err;
    } cases[] = {
        {Check, "no board here", QStringLiteral("pelmo: no position in standard input\n")},
        {Check, "\xff\xfe 8/8/8", QStringLiteral("pelmo: standard input is not UTF-8 text\n")},
        {Check + QStringList{dir.filePath(QStringLiteral("missing"))},
         {},
         QStringLiteral("pelmo: cannot read %1: No such file or directory\n")
             .arg(dir.filePath(QStringLiteral("missing")))},
        {Check + QStringList{dir.path()}, {}, QStringLiteral("pelmo: cannot read %1: …").arg(dir.path())},
        {Check, QByteArray((1 << 20) + 1, ' '), QStringLiteral("pelmo: standard input is longer than 1 MiB\n")},
    };
    for (const Case& c : cases) {
        const Outcome run = pelmo(c.arguments, c.input);
        EXPECT_EQ(run.status, 1) << c.err.toStdString();
        EXPECT_EQ(run.out, QString());
        // A case ending in "…" fixes only the prefix up to the path, plus exactly one line. The
        // test does not fix the system's wording for reading a directory.
        if (c.err.endsWith(QStringLiteral("…")))
            EXPECT_TRUE(run.err.startsWith(c.err.chopped(1)) && run.err.count(u'\n') == 1) << run.err.toStdString();
        else
            EXPECT_EQ(run.err, c.err);
    }
}

TEST(Check, TwoFilesAreAUsageError) {
    const Outcome run = pelmo(Check + QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    // A usage error exits with 2, kept apart from the 1 that means a problem with the position or
    // the input.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("pelmo: Unexpected argument 'b.txt'.\n"))) << run.err.toStdString();
}

}  // namespace
