// SPDX-License-Identifier: GPL-3.0-or-later
// A window that keeps the settings file open takes in what another program saved into it: when to
// reload, the database merged, and only the options not changed here.
#include "app/SettingsReload.h"

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "constants/AllInstruments.h"
#include "options/OptionsStore.h"
#include "options/SettingsFile.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

// One window goes through reading, its own save, a save by another program, an unsaved local edit
// and a reload. Each step checks Decide against the state left by the step before, so the order of
// the calls matters.
TEST(SettingsReloadTest, TakesInOtherProgramsSavesButKeepsWhatWasChangedHere) {
    const testing_support::TemporaryDirectory temporary("quorvane-reload");
    // The file starts with Append=0 and Tolerance=10, so the later checks can tell whether the
    // window's value or the other program's value won.
    const std::string path = temporary.Write(
        "Quorvane.ini", "[Options]\nRecalculate=0\nMaxStd=250\nAppend=0\nTolerance=10\n"
                        "[Instruments]\nNumberOfInstruments=1\nIndex001=017\n");
    SilentUserInterface ui;

    // The window: database and options read.
    SettingsFile settings(path);
    AllInstruments database;
    database.LoadDatabase(settings, ui);
    Options options;
    LoadOptions(options, settings);
    SettingsReload reload(settings, database, options);
    // RememberOptionsAsRead takes the messages already shown for this file; the empty list here
    // means none were shown.
    reload.RememberOptionsAsRead({});
    // Just after reading, the file matches what was remembered, so nothing is to be done.
    EXPECT_EQ(reload.Decide(false, false), SettingsReload::Decision::Nothing);

    // Its own save is no change by another program.
    options.Append = true;
    SaveOptions(options, settings);
    // Calling RememberOptionsSaved right after SaveOptions records the window's own write, and the
    // test expects Decide to still give Nothing.
    reload.RememberOptionsSaved();
    EXPECT_EQ(reload.Decide(false, false), SettingsReload::Decision::Nothing);
    // Tolerance is set to 30 after the save. This is a change made here, so the reload must keep
    // it even though the other program writes 12.
    options.SetByName("Tol", "30");

    // Another program saves options and adds an instrument.
    {
        // A second SettingsFile on the same path stands for the other program; the block closes it
        // before the window decides.
        SettingsFile other(path);
        Options theirs;
        LoadOptions(theirs, other);
        theirs.Recalculate = true;
        theirs.MaxStd = 3.1;
        // Append was saved as true by the window and not touched there since, so the false written
        // here is expected to come through at the reload.
        theirs.Append = false;
        theirs.Tolerance = 12;
        SaveOptions(theirs, other);
        AllInstruments db;
        db.LoadDatabase(other, ui);
        // Instrument 185 joins the 017 already listed, so the file gains an Index002 key, which
        // the test checks after the reload.
        db.AddInstrument(185);
        db.SaveDatabase(other, ui);
    }
    // The window changes an option meanwhile, not saved.
    options.SetByName("MaxMu", "4.2");
    // A true first flag (a run is active) or a true second flag (the options are being edited)
    // only defers the reload; ReloadNow needs both flags false.
    EXPECT_EQ(reload.Decide(true, false), SettingsReload::Decision::ReloadWhenIdle) << "a run is active";
    EXPECT_EQ(reload.Decide(false, true), SettingsReload::Decision::ReloadWhenIdle) << "the options are edited";
    ASSERT_EQ(reload.Decide(false, false), SettingsReload::Decision::ReloadNow);

    const SettingsReload::Outcome outcome = reload.Reload();
    EXPECT_TRUE(outcome.DatabaseChanged);
    EXPECT_TRUE(database.Contains(185));
    EXPECT_TRUE(options.Recalculate);
    EXPECT_DOUBLE_EQ(options.MaxStd, 3.1);
    EXPECT_FALSE(options.Append) << "saved here, then changed there";
    EXPECT_EQ(options.Tolerance, 30) << "set here after the save";
    EXPECT_DOUBLE_EQ(options.MaxMu, 4.2) << "changed here";
    // Only Recalculate, Append and MaxStd are taken; Tolerance and MaxMu were changed here and
    // keep the window's values.
    EXPECT_EQ(outcome.OptionsTaken, (std::vector<std::string>{"Recalculate", "Append", "MaxStd"}));
    // The count in the text is the three names in OptionsTaken.
    EXPECT_EQ(outcome.StatusText(), "Database, 3 options reloaded (saved elsewhere)");
    EXPECT_TRUE(outcome.Problems.empty());
    EXPECT_EQ(reload.Decide(false, false), SettingsReload::Decision::Nothing) << "taken in";
    EXPECT_TRUE(settings.HasKey("Instruments", "Index002")) << "the document is the file now";
}

// Problems from the file are reported only if they were not shown at start, and a file that cannot
// be parsed leaves the database and the options as they were.
TEST(SettingsReloadTest, UnreadableValuesAreToldOnceAndADamagedFileIsNotTaken) {
    const testing_support::TemporaryDirectory temporary("quorvane-reload");
    const std::string path = temporary.Write("Quorvane.ini", "[Options]\nRecalculate=maybe\n");
    SilentUserInterface ui;
    SettingsFile settings(path);
    AllInstruments database;
    database.LoadDatabase(settings, ui);
    Options options;
    std::vector<std::string> shown;
    // Each message LoadOptions returns for Recalculate=maybe is prefixed with the path, as it was
    // shown, so Reload can leave it out of its Problems.
    for (const std::string& line : LoadOptions(options, settings)) shown.push_back(path + ": " + line);
    SettingsReload reload(settings, database, options);
    reload.RememberOptionsAsRead(shown);

    // The rewritten file keeps the unreadable option and adds a calibration whose StartingDate
    // cannot be read, so only the calibration message is new.
    temporary.Write("Quorvane.ini", "[Options]\nRecalculate=maybe\n[Instruments]\nNumberOfInstruments=1\n"
                                    "Index001=185\n[185]\nNumberOfCalibrations=1\n"
                                    "[Instrument#185Calibration001]\nStartingDate=4x\n");
    SettingsReload::Outcome outcome = reload.Reload();
    ASSERT_EQ(outcome.Problems.size(), 1u) << "the option was told at start";
    EXPECT_EQ(outcome.Problems[0], path + ": [Instrument#185Calibration001] StartingDate=4x cannot be read; this "
                                          "calibration is left out of the choice of calibrations");

    // The last line has no key=value form. The file counts as damaged, so Recalculate=1 is not
    // applied and a single problem mentioning "no setting" is reported.
    temporary.Write("Quorvane.ini", "[Options]\nRecalculate=1\nhalf a line");
    outcome = reload.Reload();
    EXPECT_FALSE(outcome.DatabaseChanged);
    EXPECT_TRUE(outcome.OptionsTaken.empty());
    EXPECT_FALSE(options.Recalculate);
    ASSERT_EQ(outcome.Problems.size(), 1u);
    EXPECT_NE(outcome.Problems[0].find("no setting"), std::string::npos) << outcome.Problems[0];
}

}  // namespace
}  // namespace quorvane
