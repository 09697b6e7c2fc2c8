// The clipboard read without waiting: a child that answers late, never, wrongly or too much,
// and the order of reads and the acts queued behind them.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/clipboardreader.h"

using namespace pelmo;

namespace {

// A child that runs `script` in the shell, with the flavour asked for as $1.
ClipboardReader::Child shell(const char* script) {
    // With sh -c, the word after the script becomes $0, so the first argument the reader adds is
    // the script's $1.
    return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(script), QStringLiteral("sh")}};
}

// The called flag tells a callback that ran with nullopt apart from one that has not run yet.
struct Answer {
    bool called = false;
    std::optional<QString> text;
};

TEST(ClipboardReader, AnOwnerThatNeverAnswersIsGivenUpAfterThePatienceAndTheLoopRunsMeanwhile) {
    // The exec replaces the shell with a sleep far longer than the patience, so only giving up can
    // end the read.
    ClipboardReader reader(shell("exec sleep 60"), nullptr);
    Answer answer;
    QElapsedTimer clock;
    clock.start();
    reader.readText([&](std::optional<QString> text) { answer = {true, text}; });
    // The callback must not run inside readText. The reader stays busy until the answer comes.
    EXPECT_FALSE(answer.called);
    EXPECT_TRUE(reader.busy());
    // The window's own work goes on while the read waits.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    // QTRY keeps the event loop running while it waits, which is what lets both the reader and the
    // tick timer work.
    QTRY_VERIFY_WITH_TIMEOUT(answer.called, 10000);
    const qint64 waited = clock.elapsed();
    // The wait must be at least the patience, less 100 ms, and less than the patience plus 2 s.
    EXPECT_GE(waited, ClipboardReader::PatienceMs - 100);
    EXPECT_LT(waited, ClipboardReader::PatienceMs + 2000);
    EXPECT_FALSE(answer.text.has_value());
    // More than 10 ticks of 50 ms shows that the loop kept running during the read.
    EXPECT_GT(ticks, 10);
    EXPECT_FALSE(reader.busy());
}

struct ChildCase {
    const char* name;
    const char* script;
    std::optional<QString> text;
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class ClipboardChild : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ClipboardChild, GivesWhatTheChildWroteOnlyWhenItEndedWell) {
    ClipboardReader reader(shell(GetParam().script), nullptr);
    Answer answer;
    reader.readText([&](std::optional<QString> text) { answer = {true, text}; });
    QTRY_VERIFY_WITH_TIMEOUT(answer.called, 10000);
    EXPECT_EQ(answer.text, GetParam().text);
}

// A successful child with no output expects an empty QString, not nullopt. A failing or killed
// child expects nullopt even after writing part of its output. So do a 70 000 000-byte answer and
// a program that cannot be started.
const ChildCase ChildCases[] = {
    {"Answers", "test \"$1\" = text && printf '\\342\\224\\202\\342\\226\\274\\347\\216\\213\\342\\224\\202'",
     QStringLiteral("│▼王│")},
    {"AnswersLate", "sleep 0.3; printf 'a b'", QStringLiteral("a b")},
    {"HoldsNoText", "true", QString()},
    {"Fails", "printf partly; exit 1", std::nullopt},
    {"Dies", "printf partly; kill -9 $$", std::nullopt},
    {"SaysTooMuch", "exec head -c 70000000 /dev/zero", std::nullopt},
    {"MissingProgram", "exec /nonexistent/reader", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Children, ClipboardChild, ::testing::ValuesIn(ChildCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardReader, ReadsAndQueuedActsHappenInTheOrderAsked) {
    // The printf echoes the flavour asked for, so a text read returns "text" and an image read
    // gets the bytes "image".
    ClipboardReader reader(shell("sleep 0.2; printf \"$1\""), nullptr);
    std::vector<QString> order;
    reader.readText([&](std::optional<QString> text) { order.push_back(text.value_or(QStringLiteral("none"))); });
    reader.then([&] { order.push_back(QStringLiteral("act")); });
    reader.readImage([&](std::optional<QImage> image) {
        // "image" is no PNG: an answer, but no picture.
        order.push_back(image ? (image->isNull() ? QStringLiteral("no picture") : QStringLiteral("picture"))
                              : QStringLiteral("none"));
    });
    // Nothing runs inside the calls: both reads and the act wait for the loop.
    EXPECT_TRUE(order.empty());
    // The act queued with then runs only after the text read before it has answered, and before
    // the image read queued after it.
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), std::size_t(3), 10000);
    EXPECT_EQ(order,
              (std::vector<QString>{QStringLiteral("text"), QStringLiteral("act"), QStringLiteral("no picture")}));
}

// A paste whose text holds no position reads the picture next and holds back what was asked for
// after it, a copy say, until the picture is read.
TEST(ClipboardReader, AReadsFollowUpsComeBeforeWhatWasAskedForMeanwhile) {
    ClipboardReader reader(shell("sleep 0.1; printf \"$1\""), nullptr);
    std::vector<QString> order;
    std::function<void()> resumeLater;
    reader.readText([&](std::optional<QString>) {
        order.push_back(QStringLiteral("text"));
        // Passing true here puts this image read ahead of the copy already queued with then.
        reader.readImage(
            [&](std::optional<QImage>) {
                order.push_back(QStringLiteral("image"));
                // thenWait with true holds the queue until the resume it was handed is called.
                reader.thenWait([&](std::function<void()> resume) { resumeLater = resume; }, true);
            },
            true);
    });
    reader.then([&] { order.push_back(QStringLiteral("copy")); });
    QTRY_VERIFY_WITH_TIMEOUT(resumeLater != nullptr, 10000);
    // The 50 ms pause shows that the copy stays held while resume has not been called.
    QTest::qWait(50);
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("text"), QStringLiteral("image")}));
    resumeLater();
    // This is checked at once, with no QTRY, because resuming must run the held copy before it
    // returns.
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("text"), QStringLiteral("image"), QStringLiteral("copy")}));
}

TEST(ClipboardReader, APictureComesBackWhole) {
    QTemporaryDir dir;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    const QString file = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(picture.save(file, "PNG"));
    ClipboardReader reader(shell(("exec cat '" + file.toStdString() + "'").c_str()), nullptr);
    std::optional<QImage> got;
    // A nullopt answer becomes a 1 × 1 mono image, so got is always set and the comparison fails
    // instead of timing out.
    reader.readImage([&](std::optional<QImage> image) { got = image.value_or(QImage(1, 1, QImage::Format_Mono)); });
    QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
    // The decoded picture is converted to RGB32 first, because the format read back may differ
    // from the one saved.
    EXPECT_EQ(got->convertToFormat(QImage::Format_RGB32), picture);
}

// Offscreen, the clipboard lives in this process: read at once, and an act runs at once.
TEST(ClipboardReader, WithNothingToWaitForEverythingHappensAtOnce) {
    // Built with no child, this reader uses the in-process offscreen clipboard, and the callback
    // runs before readText returns.
    ClipboardReader reader;
    QGuiApplication::clipboard()->setText(QStringLiteral("│▼王│"));
    std::optional<QString> text;
    reader.readText([&](std::optional<QString> t) { text = t.value_or(QStringLiteral("none")); });
    EXPECT_EQ(text, QStringLiteral("│▼王│"));
    bool acted = false;
    // With no read pending, then runs its act inside the call.
    reader.then([&] { acted = true; });
    EXPECT_TRUE(acted);
}

}  // namespace
