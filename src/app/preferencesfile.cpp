#include "app/preferencesfile.h"

#include <QSettings>
#include <QTemporaryFile>

#include "options/preferences.h"

namespace pelmo {

Options loadPreferences(const SettingsFile& file, const Options& options) {
    // A few short lines are all the file ever needs to hold; QSettings would read any size.
    constexpr std::size_t SizeLimit = 1 << 20;
    const std::optional<std::string> bytes = file.read(SizeLimit + 1);
    if (!bytes || bytes->size() > SizeLimit) return options;
    // QSettings reads only a file it names itself, and our directory's name need not be valid
    // UTF-8; it reads a copy of the bytes instead.
    QTemporaryFile copy;
    const auto size = static_cast<qint64>(bytes->size());
    if (!copy.open() || copy.write(bytes->data(), size) != size || !copy.flush()) return options;
    const QSettings settings(copy.fileName(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) return options;
    return readPreferences(options, [&settings](std::string_view key) -> std::optional<std::string> {
        const QVariant value = settings.value(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        // A list or a serialised value is not what we write.
        if (value.typeId() != QMetaType::QString) return std::nullopt;
        return value.toString().toStdString();
    });
}

}  // namespace pelmo
