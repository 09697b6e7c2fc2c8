#include "app/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace pelmo {

namespace {

const QString FileName = QStringLiteral("pelmo.ini");

// Trying is the only honest test: permissions, read-only mounts and ACLs all answer it.
bool canCreateFilesIn(const QString& dir) {
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".pelmo-XXXXXX")));
    return probe.open();
}

}  // namespace

QString settingsFilePath(const QString& appDir, const QString& userConfigDir) {
    return QDir(canCreateFilesIn(appDir) ? appDir : userConfigDir).filePath(FileName);
}

Options loadOptions(const QString& path) {
    // Only a plain file counts: a FIFO or a device would stall start-up.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return defaultOptions();
    // Nine items are all we read; no hand-edited file needs more than this to hold them.
    constexpr qint64 ReadLimit = 1 << 20;
    const QByteArray bytes = file.read(ReadLimit);
    return readSettings(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool saveOptions(const QString& path, const Options& options) { return saveFileBytes(path, writeSettings(options)); }

bool saveFileBytes(const QString& path, std::string_view bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace pelmo
