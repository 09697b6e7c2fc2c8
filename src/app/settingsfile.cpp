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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return defaultOptions();
    const QByteArray bytes = file.readAll();
    return readSettings(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool saveOptions(const QString& path, const Options& options) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string bytes = writeSettings(options);
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace pelmo
