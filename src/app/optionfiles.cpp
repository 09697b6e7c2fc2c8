/*
 * Reads and writes the two option files. load() reads pelmo.ini's options, passes them to
 * loadPreferences together with pelmo.conf, and keeps pelmo.conf's engine keys so that keep() can
 * write them back as they were. keep() writes both files, skipping a file whose bytes already
 * match unless asked. The failures of both files are joined into one line on standard error. Two
 * flags, kept for the object's life, let keep() return each kind of trouble as a title message
 * only once.
 */
#include "app/optionfiles.h"

#include <cstdio>
#include <utility>

#include "app/preferencesfile.h"
#include "options/preferences.h"
#include "options/settings.h"

namespace pelmo {

namespace {

// Joins the reasons of both files, when each has one.
void add(std::string& reasons, const std::string& reason) {
    // Example: starting from "", reason "a" gives "a" and then "b" gives "a; b"; an empty reason
    // leaves the string as it is.
    if (!reason.empty()) reasons.append(reasons.empty() ? "" : "; ").append(reason);
}

}  // namespace

// The sibling's sibling is pelmo.ini knowing that pelmo.conf goes with it, wherever it is written.
OptionFiles::OptionFiles(const SettingsFile& settings)
    : preferences_(settings.sibling("pelmo.conf")), settings_(preferences_.sibling(settings.path().filename())) {}

OptionFiles::Loaded OptionFiles::load() {
    std::string settingsFailure, preferencesFailure;
    // Each file reports its own read failure through its out string, so one unreadable file still
    // leaves the other's options in the result.
    const Options options =
        loadPreferences(preferences_, loadOptions(settings_, &settingsFailure), &preferencesFailure);
    engine_ = loadEngineConfig(preferences_);
    std::string unread;
    add(unread, settingsFailure);
    add(unread, preferencesFailure);
    if (unread.empty()) return {options, std::nullopt};
    std::fprintf(stderr, "pelmo: cannot read the settings: %s; left as they are\n", unread.c_str());
    return {options, Happened::What::SettingsUnread};
}

std::optional<Happened::What> OptionFiles::keep(const Options& options, bool evenWhenKept) {
    std::string failures, perUser;
    // The pair holds a reference, so `file` is the member itself and a write through it updates
    // that SettingsFile; pelmo.ini is handled first.
    for (auto& [file, bytes] : {std::pair<SettingsFile&, std::string>{settings_, writeSettings(options)},
                                {preferences_, writePreferences(options) + writeEngineConfig(engine_)}}) {
        if (!evenWhenKept && file.holds(bytes)) continue;
        if (const std::optional<std::string> failure = file.write(bytes)) add(failures, *failure);
        // Only the first file's per-user note is kept for the message.
        if (perUser.empty() && !file.keptPerUser().empty())
            perUser = file.keptPerUser() + "; kept in " + file.path().parent_path().string() + " instead";
    }
    // std::exchange sets the flag and returns its old value, so only the first failing call prints
    // and returns this message. A save failure wins over a per-user note in the same call, which
    // leaves toldPerUser_ unset for a later call.
    if (!failures.empty() && !std::exchange(toldUnsaved_, true)) {
        std::fprintf(stderr, "pelmo: cannot save the settings: %s\n", failures.c_str());
        return Happened::What::SettingsUnsaved;
    }
    if (!perUser.empty() && !std::exchange(toldPerUser_, true)) {
        std::fprintf(stderr, "pelmo: cannot replace the settings beside the program: %s\n", perUser.c_str());
        return Happened::What::SettingsKeptPerUser;
    }
    return std::nullopt;
}

}  // namespace pelmo
