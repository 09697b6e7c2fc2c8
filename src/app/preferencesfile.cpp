#include "app/preferencesfile.h"

#include "options/preferences.h"

namespace pelmo {

Options loadPreferences(const SettingsFile& file, const Options& options) {
    // One byte past the most a pelmo.conf may hold, so that a larger one is seen as such.
    const std::optional<std::string> bytes = file.read(SettingsFile::SizeLimit + 1);
    if (!bytes) return options;
    return readPreferencesFile(options, *bytes).value_or(options);
}

}  // namespace pelmo
