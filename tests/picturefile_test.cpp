// Pictures are saved whole or not at all, and only ever into a regular file.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "app/picturefile.h"

using namespace pelmo;
namespace fs = std::filesystem;

namespace {

// A 40×30 picture in one colour, so pictures of different colours compare unequal and a saved one
// can be recognised.
QImage picture(QRgb colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Reads the whole file as bytes. A missing or unreadable file gives an empty string.
std::string contents(const FilePath& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The names in `dir` and what each regular file holds.
std::map<std::string, std::string> snapshot(const FilePath& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = entry.is_regular_file() ? contents(entry.path()) : "(not a file)";
    return files;
}

// Each test gets its own temporary folder holding old.png in one colour, with its bytes recorded.
// `target` names a file that does not exist yet.
class PictureFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(picture(qRgb(1, 2, 3)).save(QString::fromStdString(old.string()), "PNG"));
        oldBytes = contents(old);
    }

    QTemporaryDir scratch;
    // The declaration order matters: dir is built from scratch, and old and target from dir.
    const FilePath dir = scratch.path().toStdString();
    const FilePath old = dir / "old.png";
    const FilePath target = dir / "pelmo.png";
    std::string oldBytes;
    const QImage fresh = picture(qRgb(200, 100, 50));
};

TEST_F(PictureFolder, ANewPictureAndOneOverAnOldOne) {
    ASSERT_FALSE(savePicture(fresh, target).has_value());
    // The file is converted to RGB32 before comparing, since PNG may load in another format.
    EXPECT_EQ(QImage(QString::fromStdString(target.string()), "PNG").convertToFormat(QImage::Format_RGB32), fresh);
    ASSERT_FALSE(savePicture(fresh, old).has_value());
    EXPECT_EQ(contents(old), contents(target));
    // A temporary file left behind by the save would show up as a third entry.
    EXPECT_EQ(snapshot(dir).size(), 2u) << "no temporary file left";
}

TEST_F(PictureFolder, ThroughALinkTheRegularFileItNamesIsReplacedAndTheLinkStays) {
    fs::create_symlink(old, target);
    ASSERT_FALSE(savePicture(fresh, target).has_value());
    EXPECT_TRUE(fs::is_symlink(target));
    // The link still exists, and the file it points to now holds the new picture.
    EXPECT_EQ(QImage(QString::fromStdString(old.string()), "PNG").convertToFormat(QImage::Format_RGB32), fresh);
}

// Names that are not a regular file: refused at once, left as they are, nothing written anywhere.
TEST_F(PictureFolder, APipeADeviceAFolderOrABrokenLinkIsRefused) {
    const FilePath fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    const auto refuse = [&](const FilePath& name) {
        const auto before = snapshot(dir);
        const auto start = std::chrono::steady_clock::now();
        const std::optional<SaveFailure> failure = savePicture(fresh, name);
        // Opening the FIFO for writing would block until a reader appears, so a save that tries it
        // would exceed this bound.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "never waits on a reader";
        ASSERT_TRUE(failure.has_value()) << name;
        // The failure text must name the refused path.
        EXPECT_NE(failure->reason.find(name.string()), std::string::npos) << failure->reason;
        // The folder is byte-for-byte unchanged, so no temporary file was left next to the refused
        // name.
        EXPECT_EQ(snapshot(dir), before) << name;
    };
    refuse(fifo);
    refuse(dir / "folder");
    refuse("/dev/null");
    // The same refusals made through a link at `target`, including a link that leads nowhere.
    for (const FilePath& to : {fifo, FilePath("/dev/null"), dir / "folder", dir / "nothing"}) {
        fs::remove(target);
        fs::create_symlink(to, target);
        refuse(target);
    }
    // The FIFO was not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(PictureFolder, AMissingFolderIsNotMade) {
    const FilePath inMissing = dir / "no such folder" / "pelmo.png";
    const std::optional<SaveFailure> failure = savePicture(fresh, inMissing);
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(fs::exists(inMissing.parent_path()));
}

// A disk that fills up part-way, through the save routine's seam: the old picture stays whole.
TEST_F(PictureFolder, AFullDiskLeavesTheOldPictureWhole) {
    // With room 0 the first write fails. With room 100 a partial temporary file exists before the
    // failure, so both cases must leave old.png untouched.
    for (const std::size_t room : {std::size_t(0), std::size_t(100)}) {
        // The count is shared through a pointer, because the lambda captures by value and is not
        // mutable, yet it must count across calls.
        auto written = std::make_shared<std::size_t>(0);
        const WriteCall fillsUp = [=](int fd, const void* data, std::size_t size) -> ssize_t {
            if (*written >= room) {
                errno = ENOSPC;
                return -1;
            }
            // Passes on at most the room left: after 60 bytes with room 100, a write of 500 sends
            // 40.
            const ssize_t n = ::write(fd, data, std::min(size, room - *written));
            if (n > 0) *written += static_cast<std::size_t>(n);
            return n;
        };
        const auto before = snapshot(dir);
        const std::optional<SaveFailure> failure = savePicture(fresh, old, fillsUp);
        ASSERT_TRUE(failure.has_value());
        // The message text comes from errno ENOSPC, as set by the writer above.
        EXPECT_NE(failure->reason.find("No space left"), std::string::npos) << failure->reason;
        EXPECT_EQ(snapshot(dir), before);
        EXPECT_EQ(contents(old), oldBytes);
    }
}

}  // namespace
