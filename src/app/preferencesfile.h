#pragma once

#include "app/settingsfile.h"
#include "engine/engineconfig.h"
#include "options/settings.h"

namespace pelmo {

// `options` as read from pelmo.ini, completed from pelmo.conf. A missing, unreadable or
// damaged file leaves them as they are; `failure`, when given, then says why a file that is there
// could not be read. It is written with the bytes of writePreferences().
Options loadPreferences(const SettingsFile& file, const Options& options, std::string* failure = nullptr);

// The engine keys of pelmo.conf; the defaults when the file cannot be read.
EngineConfig loadEngineConfig(const SettingsFile& file);

}  // namespace pelmo
