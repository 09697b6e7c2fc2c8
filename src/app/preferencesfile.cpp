#include "app/preferencesfile.h"

#include "options/preferences.h"

namespace pelmo {

namespace {

// One byte past the most a pelmo.conf may hold, so that a larger one is seen as such.
std::optional<std::string> bytesOf(const SettingsFile& file, std::string* failure = nullptr) {
    std::optional<std::string> bytes = file.read(SettingsFile::SizeLimit + 1, failure);
    if (bytes && bytes->size() > SettingsFile::SizeLimit) return std::nullopt;
    return bytes;
}

}  // namespace

Options loadPreferences(const SettingsFile& file, const Options& options, std::string* failure) {
    const std::optional<std::string> bytes = bytesOf(file, failure);
    if (!bytes) return options;
    return readPreferencesFile(options, *bytes).value_or(options);
}

EngineConfig loadEngineConfig(const SettingsFile& file) {
    const std::optional<std::string> bytes = bytesOf(file);
    return bytes ? readEngineConfig(*bytes) : EngineConfig{};
}

}  // namespace pelmo
