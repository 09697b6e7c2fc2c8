#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/mainwindow.h"
#include "app/preferences.h"
#include "app/settingsfile.h"

using namespace pelmo;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class SettingsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("pelmo.ini")); }
};

TEST_F(SettingsFile, LivesBesideTheProgramWhenItsDirectoryIsWritable) {
    EXPECT_EQ(settingsFilePath(dir.path(), QStringLiteral("/somewhere/else")), path());
    // Nothing can be created in /proc, whoever runs the test.
    EXPECT_EQ(settingsFilePath(QStringLiteral("/proc"), dir.path()), path());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "the probe leaves nothing";
}

TEST_F(SettingsFile, MissingFileGivesTheDefaultsAndSavingWritesTheExactBytes) {
    EXPECT_EQ(loadOptions(path()), defaultOptions());
    Options o;
    o.star = true;
    o.pieceBox = true;
    ASSERT_TRUE(saveOptions(path(), o));
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(o));
    EXPECT_EQ(loadOptions(path()), o);
}

TEST_F(SettingsFile, PerUserDirectoryIsCreatedWhenMissing) {
    const QString nested = dir.filePath(QStringLiteral("config/pelmo/pelmo.ini"));
    ASSERT_TRUE(saveOptions(nested, defaultOptions()));
    EXPECT_EQ(fileBytes(nested).size(), 215);
}

TEST_F(SettingsFile, UnwritablePlaceFailsAndKeepsTheOldFile) {
    EXPECT_FALSE(saveOptions(QStringLiteral("/proc/pelmo.ini"), defaultOptions()));
    Options o;
    o.colours = true;
    ASSERT_TRUE(saveOptions(path(), o));
    // A directory where the file should be cannot be replaced: the save fails, nothing is lost.
    const QString blocked = dir.filePath(QStringLiteral("blocked.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.ini")));
    EXPECT_FALSE(saveOptions(blocked, o));
    EXPECT_EQ(loadOptions(path()), o);
}

TEST_F(SettingsFile, WindowStartsFromTheFileAndWritesItOnClosing) {
    Options kept;
    kept.textCoordinates = kept.htmlCoordinates = true;  // only a file can check both
    kept.pieceBox = true;
    kept.numbers = true;
    writeFile(path(), writeSettings(kept));
    {
        MainWindow window(path());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.options(), kept);
        EXPECT_EQ(window.width(), 337) << "the piece box option opens the window wide";
        window.m_num[1]->trigger();  // the pair rule unchecks one at a time
        EXPECT_TRUE(window.m_num[0]->isChecked());
        EXPECT_FALSE(window.m_num[1]->isChecked());
        window.m_jicol->trigger();
        window.m_komabako->trigger();
        window.close();
    }
    Options expected = kept;
    expected.htmlCoordinates = false;
    expected.colours = true;
    expected.pieceBox = false;
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(expected));
}

// 全角 is kept in pelmo.conf; pelmo.ini then reads as TEXT and HTML unchecked, byte for byte.
TEST_F(SettingsFile, WindowKeepsTheFullwidthChoiceInPelmoConf) {
    const QString conf = dir.filePath(QStringLiteral("pelmo.conf"));
    Options kept = defaultOptions();
    kept.textCoordinates = true;
    kept.star = true;
    writeFile(path(), writeSettings(kept));
    {
        MainWindow window(path());
        EXPECT_EQ(window.options(), kept) << "no pelmo.conf yet";
        window.m_num[2]->trigger();
        window.close();
    }
    Options wide = kept;
    wide.textCoordinates = false;
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(wide));
    wide.wideCoordinates = true;
    EXPECT_EQ(fileBytes(conf).toStdString(), writePreferences(wide));
    {
        MainWindow window(path());
        EXPECT_EQ(window.options(), wide);
        EXPECT_TRUE(window.m_num[2]->isChecked());
        window.close();
    }
    EXPECT_EQ(fileBytes(conf).toStdString(), writePreferences(wide));

    // Another copy of the program, which knows only TEXT and HTML, chose HTML since.
    Options html = wide;
    html.wideCoordinates = false;
    html.htmlCoordinates = true;
    writeFile(path(), writeSettings(html));
    MainWindow window(path());
    EXPECT_EQ(window.options(), html);
    EXPECT_FALSE(window.m_num[2]->isChecked());
}

TEST_F(SettingsFile, WindowKeepsTheSideToMoveLineInPelmoConf) {
    {
        MainWindow window(path());
        window.m_sideline->trigger();
        window.close();
    }
    EXPECT_EQ(fileBytes(path()).toStdString(), writeSettings(defaultOptions()));
    MainWindow window(path());
    EXPECT_TRUE(window.m_sideline->isChecked());
    EXPECT_TRUE(window.options().sideToMove);
}

TEST_F(SettingsFile, WindowClosesAndWritesPelmoIniWhenPelmoConfCannotBeWritten) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pelmo.conf")));
    MainWindow window(path());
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
    MainWindow window(QStringLiteral("/proc/pelmo.ini"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.options(), defaultOptions());
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
