#include "app/preferencesfile.h"

#include "options/preferences.h"

namespace pelmo {

Options loadPreferences(const SettingsFile& file, const Options& options) {
    // One byte past the most a pelmo.conf may hold, so that a larger one is seen as such.
    constexpr std::size_t ReadLimit = (1 << 20) + 1;
    const std::optional<std::string> bytes = file.read(ReadLimit);
    if (!bytes) return options;
    return readPreferencesFile(options, *bytes).value_or(options);
}

}  // namespace pelmo
