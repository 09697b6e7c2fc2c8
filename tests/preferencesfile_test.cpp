#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "app/mainwindow.h"
#include "app/preferencesfile.h"
#include "options/ini.h"
#include "options/preferences.h"
#include "options/table.h"

using namespace pelmo;

namespace {

FilePath bytesOf(const QString& path) { return FilePath(QFile::encodeName(path).toStdString()); }

Options loadPreferences(const QString& path, const Options& options) {
    return pelmo::loadPreferences(SettingsFile(bytesOf(path)), options);
}

bool savePreferences(const QString& path, const Options& options) {
    SettingsFile file(bytesOf(path));
    return !file.write(writePreferences(options));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class PreferencesFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("pelmo.conf")); }
};

Options wide() {
    Options o = defaultOptions();
    o.coordinates = CoordinateStyle::Wide;
    return o;
}

TEST_F(PreferencesFile, LivesBesidePelmoIni) {
    EXPECT_EQ(SettingsFile(bytesOf(dir.filePath(QStringLiteral("pelmo.ini")))).sibling("pelmo.conf").path(),
              bytesOf(path()));
    EXPECT_EQ(SettingsFile("/home/u/.config/pelmo/pelmo.ini").sibling("pelmo.conf").path(),
              FilePath("/home/u/.config/pelmo/pelmo.conf"));
    // Where pelmo.ini was found, there pelmo.conf is looked for, and it is written where pelmo.ini would be.
    QDir(dir.path()).mkpath(QStringLiteral("program"));
    QDir(dir.path()).mkpath(QStringLiteral("user"));
    const SettingsFile ini(bytesOf(dir.filePath(QStringLiteral("program"))),
                           bytesOf(dir.filePath(QStringLiteral("user"))), "pelmo.ini");
    EXPECT_EQ(ini.sibling("pelmo.conf").path(), bytesOf(dir.filePath(QStringLiteral("program/pelmo.conf"))));
}

// QSettings keeps what it has read of a path until the file's size or time changes, so
// each case gets a file of its own.
TEST_F(PreferencesFile, WrittenBytesAreWhatQSettingsReads) {
    EXPECT_EQ(loadPreferences(path(), wide()), wide()) << "no file: as pelmo.ini gave them";
    int n = 0;
    for (const OptionItem& item : OptionTable) {
        const ConfKey* p = std::get_if<ConfKey>(&item.file);
        if (!p || std::holds_alternative<Choice>(item.value)) continue;
        for (bool checked : {true, false}) {
            const QString file = dir.filePath(QStringLiteral("pelmo%1.conf").arg(n++));
            const Options o = setChecked(defaultOptions(), item, checked);
            ASSERT_TRUE(savePreferences(file, o));
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll().toStdString(), writePreferences(o));
            EXPECT_EQ(loadPreferences(file, defaultOptions()), o) << p->key;
            EXPECT_EQ(isChecked(loadPreferences(file, wide()), item), checked) << p->key;
            const QSettings settings(file, QSettings::IniFormat);
            // A key kept only when changed is missing at its default, which is what QSettings is told.
            const bool whenMissing = p->onlyWhenChanged && isChecked(defaultOptions(), item);
            EXPECT_EQ(settings.value(QString::fromUtf8(p->key.data()), whenMissing).toBool(), checked)
                << "QSettings itself agrees";
        }
    }
}

TEST_F(PreferencesFile, HandEditedFileIsRead) {
    const QByteArray files[] = {
        "; kept by hand\r\n[Other]\r\nfullwidthCoordinates=false\r\n\r\n[General]\r\nfutureOption=200\r\n"
        "  fullwidthCoordinates = true  \r\n",
        "fullwidthCoordinates=true",
        "[General]\nfullwidthCoordinates=\"true\"\n",
    };
    int n = 0;
    for (const QByteArray& bytes : files) {
        const QString file = dir.filePath(QStringLiteral("edited%1.conf").arg(n++));
        writeFile(file, bytes);
        EXPECT_EQ(loadPreferences(file, defaultOptions()), wide()) << bytes.toStdString();
    }
}

// Each of these says "true" in a way that QSettings or a lenient reader would take.
TEST_F(PreferencesFile, DamagedOrStrangeFilesGiveWhatPelmoIniGave) {
    const QByteArray files[] = {
        "[General\nfullwidthCoordinates=true\n",  // QSettings reads on, but reports the damage
        QByteArray("\xFF\xFE\0[General]\n\x80=\x01\nfullwidthCoordinates=true\n", 39),
        "[General]\nfullwidthCoordinates=yes\n",
        "[General]\nfullwidthCoordinates=true, false\n",
        "[General]\nfullwidthCoordinates=@Variant(\\0\\0\\0\\x1\\x1)\n",      // a serialised true
        "[General]\nfullwidthCoordinates=true\n" + QByteArray(2 << 20, ' '),  // larger than any such file
    };
    int n = 0;
    for (const QByteArray& bytes : files) {
        const QString file = dir.filePath(QStringLiteral("damaged%1.conf").arg(n++));
        writeFile(file, bytes);
        EXPECT_EQ(loadPreferences(file, defaultOptions()), defaultOptions()) << bytes.left(60).toStdString();
    }

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pelmo.conf")));
    EXPECT_EQ(loadPreferences(path(), wide()), wide()) << "a directory";
    EXPECT_FALSE(savePreferences(path(), wide())) << "nor can it be replaced";

    // Reading a FIFO would wait for a writer that never comes.
    const QString fifo = dir.filePath(QStringLiteral("fifo.conf"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(loadPreferences(fifo, wide()), wide());
}

TEST_F(PreferencesFile, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(savePreferences(path(), wide()));
    EXPECT_FALSE(savePreferences(QStringLiteral("/proc/pelmo.conf"), wide()));
    EXPECT_EQ(loadPreferences(path(), defaultOptions()), wide());
}

}  // namespace

namespace {

// The engine keys a person wrote survive the window writing its options, however the path reads.
TEST_F(PreferencesFile, EngineKeysWrittenBackReadTheSame) {
    for (const char* program : {"stockfish", "/opt/my engines/sf;16,\"new\"\\x", "/usr/games/エンジン"}) {
        const EngineConfig config{program, 2, 128, 30};
        SettingsFile file(bytesOf(path()));
        ASSERT_FALSE(file.write(writePreferences(wide()) + writeEngineConfig(config)));
        EXPECT_EQ(pelmo::loadEngineConfig(file), config) << program;
        EXPECT_EQ(pelmo::loadPreferences(file, defaultOptions()), wide()) << program;
    }
    writeFile(path(), "[General]\nengine=/usr/bin/a, /usr/bin/b\nengineThreads=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x2)\n");
    EXPECT_EQ(pelmo::loadEngineConfig(SettingsFile(bytesOf(path()))), EngineConfig{}) << "a list, a serialised number";
}

TEST_F(PreferencesFile, EngineKeysSurviveTheWindow) {
    writeFile(path(), "[General]\nzoom=150\nengine=/opt/engines/sf\nengineSeconds=5\n");
    {
        MainWindow window(SettingsFile(bytesOf(dir.filePath(QStringLiteral("pelmo.ini")))));
        window.m_flip->trigger();
        window.close();
    }
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("\nflipped=true\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("\nzoom=150\nengine=/opt/engines/sf\nengineSeconds=5\n")) << bytes.toStdString();
}

}  // namespace

namespace {

// The core reads pelmo.conf as QSettings does, for what a person may write there by hand.
TEST_F(PreferencesFile, TheCoreReadsValuesAsQSettingsDoes) {
    for (const char* value :
         {"/usr/games/stockfish", " spaced  ", "\"quoted \\\" and \\\\\"", "a\\tb\\x41\\101", "\\xe9t\\xe9",
          "a ; comment", "\"a;b\"", "first\\\n  second", "\"two\nlines\"", "a, b", "@@at", "\"a\" b",
          "/usr/games/エンジン", "C:\\\\Engines\\\\sf.exe", "unknown\\q escape"}) {
        const QByteArray bytes = QByteArray("[General]\nk=") + value + "\n";
        // A file of its own for each: QSettings keeps what it read of a file that seems unchanged.
        const QString file = dir.filePath(QString::number(qHash(bytes)));
        writeFile(file, bytes);
        const QSettings settings(file, QSettings::IniFormat);
        const QVariant expected = settings.value(QStringLiteral("k"));
        const std::optional<IniKeys> keys = readIniKeys(bytes.toStdString());
        ASSERT_TRUE(keys) << value;
        const auto found = keys->find("k");
        if (expected.typeId() != QMetaType::QString) {
            EXPECT_EQ(found, keys->end()) << value;
            continue;
        }
        ASSERT_NE(found, keys->end()) << value;
        EXPECT_EQ(found->second, expected.toString().toStdString()) << value;
    }
}

// And what it writes, QSettings reads as the same text.
TEST_F(PreferencesFile, QSettingsReadsWhatTheCoreWrites) {
    for (const char* text : {"/opt/my engines/sf;16,\"new\"\\x", " edge ", "@Variant", "/usr/games/エンジン",
                             "\x01"
                             "a"}) {
        const QString file = dir.filePath(QString::fromUtf8(text).toUtf8().toHex());
        writeFile(file, QByteArray("[General]\nk=") + iniValue(text).c_str() + "\n");
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("k")).toString().toStdString(), text);
    }
}

}  // namespace
