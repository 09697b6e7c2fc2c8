#pragma once

#include <QString>

#include "app/settings.h"

namespace pelmo {

// pelmo.conf, in the directory where pelmo.ini was chosen to live.
QString preferencesFilePath(const QString& settingsPath);

// `options` as read from pelmo.ini, completed from pelmo.conf. A missing, unreadable or
// damaged file leaves them as they are.
Options loadPreferences(const QString& path, const Options& options);

// Replaces pelmo.conf in one step, as pelmo.ini is replaced.
bool savePreferences(const QString& path, const Options& options);

}  // namespace pelmo
