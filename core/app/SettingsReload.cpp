// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsReload.h"

#include <utility>

#include "constants/AllInstruments.h"
#include "options/OptionsStore.h"
#include "options/SettingsFile.h"

namespace quorvane {

// Example: only one option taken gives "1 option reloaded (saved elsewhere)"; nothing taken gives
// an empty text.
std::string SettingsReload::Outcome::StatusText() const {
    std::string taken;
    if (DatabaseChanged) taken = "Database";
    if (!OptionsTaken.empty()) {
        taken += (taken.empty() ? "" : ", ") + std::to_string(OptionsTaken.size()) +
                 (OptionsTaken.size() == 1 ? " option" : " options");
    }
    if (taken.empty()) return {};
    return taken + " reloaded (saved elsewhere)";
}

// Until RememberOptionsAsRead is called, asRead_ is the options as they stand at construction.
SettingsReload::SettingsReload(SettingsFile& settings, AllInstruments& database, Options& options)
    : settings_(settings), database_(database), options_(options), asRead_(options) {}

void SettingsReload::RememberOptionsAsRead(const std::vector<std::string>& linesShown) {
    asRead_ = options_;
    shown_.insert(linesShown.begin(), linesShown.end());
}

// asRead_ is loaded back from the settings document rather than copied from options_, so Reload
// compares against what the file yields; the problem lines LoadOptions returns are not used here.
void SettingsReload::RememberOptionsSaved() {
    Options readBack;
    LoadOptions(readBack, settings_);
    asRead_ = std::move(readBack);
}

SettingsReload::Decision SettingsReload::Decide(bool runActive, bool optionsBeingEdited) const {
    if (!settings_.ChangedElsewhere()) return Decision::Nothing;
    return runActive || optionsBeingEdited ? Decision::ReloadWhenIdle : Decision::ReloadNow;
}

SettingsReload::Outcome SettingsReload::Reload() {
    Outcome outcome;
    // The file is read into a separate document with the same lock wait. When loading fails,
    // settings_, asRead_ and the options stay as they were.
    SettingsFile fresh;
    fresh.SetLockWait(settings_.LockWait());
    if (!fresh.Load(settings_.Path())) {
        // A file caught half-written by a program that does not rename, or damaged: nothing taken.
        outcome.Problems = NotShownBefore({fresh.LoadProblem()});
        return outcome;
    }
    // The database is merged first and its problem lines come first; the option lines follow, and
    // every line gets the file path in front.
    std::vector<std::string> problems = database_.MergeSavedElsewhere(fresh, outcome.DatabaseChanged);
    Options theirs;
    for (std::string& line : LoadOptions(theirs, fresh)) problems.push_back(std::move(line));
    for (std::string& line : problems) line = settings_.Path() + ": " + line;

    for (const std::string& name : Options::Names()) {
        const std::string before = asRead_.GetByName(name);
        const std::string saved = theirs.GetByName(name);
        // A name is skipped when the file's value has not changed since it was read, or when the
        // value in force differs from asRead_ (it was changed here). Example: read 1, file now 2,
        // in force 1 gives 2; in force 3 keeps 3.
        if (saved == before || options_.GetByName(name) != before) continue;
        try {
            options_.SetByName(name, saved, OptionSource::SettingsFile);
            outcome.OptionsTaken.push_back(name);
        } catch (const OptionError&) {
            // A value the options do not take keeps the one in force.
        }
    }
    // asRead_ takes the file's values, including those not taken, so the next reload only sees
    // later saves.
    asRead_ = std::move(theirs);
    settings_ = std::move(fresh);
    outcome.Problems = NotShownBefore(std::move(problems));
    return outcome;
}

// The set's insert reports a duplicate, so each line passes only once per program run, even when
// it repeats within one batch.
std::vector<std::string> SettingsReload::NotShownBefore(std::vector<std::string> lines) {
    std::vector<std::string> fresh;
    for (std::string& line : lines) {
        if (shown_.insert(line).second) fresh.push_back(std::move(line));
    }
    return fresh;
}

}  // namespace quorvane
