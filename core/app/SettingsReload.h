// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a program that keeps the settings file open (the window) takes in when another program
// (quorvane-cli db, a second window) saved into it: the instrument and calibration database, merged
// so that what this program changed and has not saved yet stays (AllInstruments::MergeSavedElsewhere),
// and the options this program has not changed since it read them. An option changed here (in the
// options dialog, by a status-panel toggle or by --set) keeps its value. Nothing is reloaded while
// a run is active or the options dialog is open: that waits until they end.
#include <set>
#include <string>
#include <vector>

#include "options/Options.h"

namespace quorvane {

class AllInstruments;
class SettingsFile;

class SettingsReload {
public:
    // What a reload took in.
    struct Outcome {
        bool DatabaseChanged = false;
        std::vector<std::string> OptionsTaken;  // control names, in listing order
        // Lines for the user about values that cannot be read, each said once per program run.
        std::vector<std::string> Problems;
        // What the status bar says ("Database, 2 options reloaded (saved elsewhere)"); empty when
        // nothing here changed.
        std::string StatusText() const;
    };

    enum class Decision { Nothing, ReloadNow, ReloadWhenIdle };

    // Holds the program's settings document, database and options, which reloads change.
    SettingsReload(SettingsFile& settings, AllInstruments& database, Options& options);

    // The options as read from the settings file, before the command line's values: what tells the
    // options changed here. Lines already shown to the user are not shown again.
    void RememberOptionsAsRead(const std::vector<std::string>& linesShown);
    // After this program saved its options: they are in the file now, as the document reads them.
    void RememberOptionsSaved();

    // After the settings file may have changed: nothing when no other program changed it (a save of
    // this program does not count), else a reload now, or once the program is idle again when a run
    // is active or the options are being edited.
    Decision Decide(bool runActive, bool optionsBeingEdited) const;

    // Reads the settings file afresh into the settings document and takes in what changed.
    Outcome Reload();

private:
    std::vector<std::string> NotShownBefore(std::vector<std::string> lines);

    SettingsFile& settings_;
    AllInstruments& database_;
    Options& options_;
    Options asRead_;  // the options as this program last read them from the file
    std::set<std::string> shown_;
};

}  // namespace quorvane
