#pragma once

#include <QString>
#include <string_view>

#include "app/settings.h"

namespace pelmo {

// Where pelmo.ini lives: beside the program, so a copy carried elsewhere keeps
// its settings; in the per-user configuration directory when the program's
// directory cannot be written (an installed program).
QString settingsFilePath(const QString& appDir, const QString& userConfigDir);

// The options in the file; the defaults when it cannot be opened.
Options loadOptions(const QString& path);

// Replaces the file in one step, so a crash or a full disk leaves the old one whole.
bool saveOptions(const QString& path, const Options& options);

// Replaces the file at `path` with `bytes` in the same way, making its directory if needed.
bool saveFileBytes(const QString& path, std::string_view bytes);

}  // namespace pelmo
