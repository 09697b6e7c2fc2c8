#include "app/preferencesfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "app/preferences.h"
#include "app/settingsfile.h"

namespace pelmo {

QString preferencesFilePath(const QString& settingsPath) {
    return QFileInfo(settingsPath).dir().filePath(QStringLiteral("pelmo.conf"));
}

Options loadPreferences(const QString& path, const Options& options) {
    // Only a plain file of a sensible size: a FIFO would stall start-up, and QSettings reads
    // the whole file, while a few short lines are all it ever needs to hold.
    constexpr qint64 SizeLimit = 1 << 20;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > SizeLimit) return options;
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) return options;
    return readPreferences(options, [&file](std::string_view key) -> std::optional<std::string> {
        const QVariant value = file.value(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        // A list or a serialised value is not what we write.
        if (value.typeId() != QMetaType::QString) return std::nullopt;
        return value.toString().toStdString();
    });
}

bool savePreferences(const QString& path, const Options& options) {
    return saveFileBytes(path, writePreferences(options));
}

}  // namespace pelmo
