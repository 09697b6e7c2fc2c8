#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "options/preferences.h"
#include "options/settings.h"

// Any bytes may stand in pelmo.ini or pelmo.conf; reading them must not crash. And whatever the
// options, the file we write must read back as the same options.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pelmo::readSettings(bytes);
    pelmo::readPreferencesFile(pelmo::defaultOptions(), bytes);

    const unsigned bits = size > 0 ? data[0] : 0;
    pelmo::Options o;
    if (bits & 1) o.coordinates = o.coordinates | pelmo::CoordinateStyle::Text;
    if (bits & 2) o.coordinates = o.coordinates | pelmo::CoordinateStyle::Html;
    o.star = (bits & 4) != 0;
    o.legendTemplate = (bits & 8) != 0;
    o.numbers = (bits & 16) != 0;
    o.captured = (bits & 32) != 0;
    o.pieceBox = (bits & 64) != 0;
    o.colours = (bits & 128) != 0;
    if (!(pelmo::readSettings(pelmo::writeSettings(o)) == o)) std::abort();
    if (!(pelmo::readPreferencesFile(o, pelmo::writePreferences(o)) == o)) std::abort();
    return 0;
}
