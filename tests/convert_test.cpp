// `pelmo --to fen|diagram|png`, run as the real executable with no display: what it writes and
// how it exits.
#include <QImage>

#include <string>

#include "control/analysis.h"
#include "diagram/writer.h"
#include "options/preferences.h"
#include "options/settings.h"
#include "pelmoprocess.h"
#include "readers/read.h"
#include "view/boardpainter.h"

namespace {

using pelmo::test::inFile;
using pelmo::test::Outcome;
using pelmo::test::runPelmo;

// Builds the arguments `--to <format>` and then any file names given. With no file the program
// reads standard input, and "-" asks for standard input by name.
QStringList to(const char* format, std::initializer_list<QString> file = {}) {
    return QStringList{QStringLiteral("--to"), QString::fromLatin1(format)} + QStringList(file);
}

// Parses the text into a Position, starting from a default Position, and dereferences the result
// without a check. Callers pass only text that holds a position, such as Game.
pelmo::Position read(const QByteArray& text) {
    return *pelmo::readPosition(QString::fromUtf8(text).toStdU32String(), pelmo::Position{}).position;
}

// A game with a tag, a comment and an unfinished result. GameFen is the position after 3. d4:
// Black to move, en passant square d3, and counters written as "0 1".
const QByteArray Game = "[Event \"Club\"]\n\n1. e4 c5 2. Nf3 d6 {and now?} 3. d4 *\n";
const QByteArray GameFen = "rnbqkbnr/pp2pppp/3p4/2p5/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq d3 0 1\n";

TEST(Convert, FenFromStandardInputOrAFile) {
    QTemporaryDir dir;
    const QString file = inFile(dir, Game, QStringLiteral("game.pgn"));
    // Three runs of the same conversion: implicit standard input, "-", and the file. Only the file
    // run, the one whose third argument is the file, gets empty standard input, so its output can
    // come only from the file.
    for (const QStringList& arguments : {to("fen"), to("fen", {QStringLiteral("-")}), to("fen", {file})}) {
        const Outcome run = runPelmo(arguments, arguments.size() == 3 && arguments[2] == file ? QByteArray() : Game);
        // Streams the arguments so a failing run says which of the three it was.
        EXPECT_EQ(run.status, 0) << arguments.join(u' ').toStdString();
        EXPECT_EQ(run.out, GameFen);
        EXPECT_EQ(run.err, QString());
    }
}

// A program of the test's own, beside a pelmo.ini and a pelmo.conf that hold `options`.
QString programWith(QTemporaryDir& dir, const pelmo::Options& options) {
    const QString program = dir.filePath(QStringLiteral("pelmo"));
    // EXPECT rather than ASSERT: if the copy fails, the path is still returned and the later run
    // fails on its own.
    EXPECT_TRUE(QFile::copy(QStringLiteral(PELMO_EXECUTABLE), program));
    // Both files are written from the same options. Whichever file holds a given option, the
    // copied program sees the value the test set.
    inFile(dir, QByteArray::fromStdString(pelmo::writeSettings(options)), QStringLiteral("pelmo.ini"));
    inFile(dir, QByteArray::fromStdString(pelmo::writePreferences(options)), QStringLiteral("pelmo.conf"));
    return program;
}

TEST(Convert, DiagramAsTheCopyWritesItWithTheSavedOptions) {
    pelmo::Options options = pelmo::defaultOptions();
    options.coordinates = pelmo::CoordinateStyle::Text;
    options.sideToMove = true;
    options.captured = true;
    QTemporaryDir dir;
    const QString program = programWith(dir, options);
    const Outcome run = runPelmo(to("diagram"), Game, program);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QString());
    // The expected diagram is Banout of the same parsed position with the same options, encoded as
    // UTF-8 like the program's output.
    EXPECT_EQ(run.out, QString::fromStdU32String(pelmo::Banout(read(Game), options)).toUtf8());
    // Proves that these options change the diagram. Without this, the check above would also pass
    // if the saved options were ignored.
    EXPECT_NE(run.out, QString::fromStdU32String(pelmo::Banout(read(Game), pelmo::defaultOptions())).toUtf8());
}

TEST(Convert, PngAsThePictureCopyDrawsItAtTheSavedZoom) {
    pelmo::Options options = pelmo::defaultOptions();
    options.zoom = 200;
    options.flipped = true;
    options.dangerMarks = true;
    QTemporaryDir dir;
    const QString program = programWith(dir, options);
    // The game comes from a file that inFile writes into the same directory; standard input stays
    // empty.
    const Outcome run = runPelmo(to("png", {inFile(dir, Game)}), {}, program);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QString());
    const QImage written = QImage::fromData(run.out, "PNG");
    // A null image means the output was not PNG data. ASSERT stops here before comparing sizes.
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(576, 576));
    const pelmo::Position position = read(Game);
    // Scale 2.0 goes with the saved zoom of 200, and true with the saved flip, so the expected
    // picture is drawn as the program should draw it.
    pelmo::BoardPainter painter(pelmo::BoardGeometry{2.0, true});
    // Both images are converted to RGB32 so they are compared pixel by pixel, whatever format each
    // was made in.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              painter.image(position, pelmo::analyse(position), options).convertToFormat(QImage::Format_RGB32));
}

TEST(Convert, PngWithoutTheMapWhenPicturesLeaveItOut) {
    pelmo::Options options = pelmo::defaultOptions();
    options.dangerMarks = true;
    options.mapInPictures = false;
    QTemporaryDir dir;
    const QString program = programWith(dir, options);
    const Outcome run = runPelmo(to("png", {inFile(dir, Game)}), {}, program);
    // ASSERT so a failed run prints its error and skips decoding empty output.
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QImage written = QImage::fromData(run.out, "PNG");
    const pelmo::Position position = read(Game);
    pelmo::Options plain = pelmo::defaultOptions();
    // With the map left out of pictures, the written PNG must equal a drawing with colours and
    // numbers turned off, although dangerMarks is on.
    plain.colours = plain.numbers = false;
    pelmo::BoardPainter painter(pelmo::BoardGeometry{1.0, false});
    const auto drawn = [&](const pelmo::Options& o) {
        return painter.image(position, pelmo::analyse(position), o).convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), drawn(plain));
    // Proves that turning colours and numbers off changes the drawing, so the equality above could
    // not pass by accident.
    EXPECT_NE(drawn(plain), drawn(pelmo::defaultOptions()));
}

TEST(Convert, FailuresSayWhyOnOneLineAndWriteNothing) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.pgn"));
    struct Case {
        QStringList arguments;
        QByteArray input;
        int status;
        QString err;  // all of it, or its start up to a closing "…"
    } cases[] = {
        {to("fen"), "no board here", 1, QStringLiteral("pelmo: no position in standard input\n")},
        // A table of names is not a board, though a paste takes it with nothing changed.
        {to("fen"), "名前 │ 棋力\n太郎 │ 初段\n", 1, QStringLiteral("pelmo: no position in standard input\n")},
        {to("png"), "1. e4 e5 2. Ke3 *", 1, QStringLiteral("pelmo: standard input: 2. Ke3 cannot be played\n")},
        {to("diagram"), "\xff\xfe 8/8/8", 1, QStringLiteral("pelmo: standard input is not UTF-8 text\n")},
        {to("fen", {missing}),
         {},
         1,
         QStringLiteral("pelmo: cannot read %1: No such file or directory\n").arg(missing)},
        {to("fen"), QByteArray((64 << 20) + 1, ' '), 1,
         QStringLiteral("pelmo: standard input is longer than 64 MiB\n")},
        {to("pgn"), Game, 2,
         QStringLiteral("pelmo: Unknown format 'pgn' after '--to': fen, diagram or png.\n\nUsage: …")},
        {{QStringLiteral("--to")}, Game, 2, QStringLiteral("pelmo: Missing value after '--to'.\n\nUsage: …")},
        {to("fen", {QStringLiteral("a.pgn"), QStringLiteral("b.pgn")}), Game, 2,
         QStringLiteral("pelmo: Unexpected argument 'b.pgn'.\n\nUsage: …")},
        {to("fen") + QStringList{QStringLiteral("--check")}, Game, 2,
         QStringLiteral("pelmo: Give either --check or --to, not both.\n\nUsage: …")},
    };
    // Status 1 is for input that cannot be read or played, 2 for argument errors that print the
    // usage; every case must write nothing to standard output. The size case is (64 << 20) + 1 =
    // 67,108,865 bytes, one byte past the limit.
    for (const Case& c : cases) {
        const Outcome run = runPelmo(c.arguments, c.input);
        EXPECT_EQ(run.status, c.status) << c.err.toStdString();
        EXPECT_EQ(run.out, QByteArray()) << c.err.toStdString();
        // An expected message ending in "…" is checked only up to that character; chopped(1) drops
        // it, so the usage text after it is not pinned.
        if (c.err.endsWith(QStringLiteral("…")))
            EXPECT_TRUE(run.err.startsWith(c.err.chopped(1))) << run.err.toStdString();
        else
            EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
