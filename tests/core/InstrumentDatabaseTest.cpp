// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument and calibration database: loading and normalising the settings file, saving,
// ordering, the choice of the calibration in force and interpolation between calibrations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"
#include "constants/AllInstruments.h"
#include "constants/CalibrationInterpolation.h"
#include "constants/CalibrationSelection.h"
#include "options/Options.h"
#include "options/SettingsFile.h"
#include "run/RunContext.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary directory holding the settings file, plus a settings document,
// a silent user interface and the database under test.
class DatabaseTest : public ::testing::Test {
protected:
    // An empty path means the temporary directory could not be made, so nothing in the test could
    // run.
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary directory"; }

    std::string SettingsPath() const { return temporary_.Path("Quorvane.ini"); }
    // Writes the settings file and loads the database from it.
    void LoadFrom(const std::string& ini) {
        // The temporary ofstream is flushed and closed at the end of this statement, before Load
        // reads the file back.
        std::ofstream(SettingsPath()) << ini;
        ASSERT_TRUE(settings.Load(SettingsPath()));
        // LoadDatabase also rewrites the settings document it is given: the first test sees the
        // instrument index normalised in settings after loading.
        db.LoadDatabase(settings, ui);
    }
    // Saves, then loads the file written into a second database.
    void SaveAndReload(AllInstruments& reloaded) {
        // Saving writes the file on disk, and a fresh SettingsFile then loads it. The reloaded
        // database therefore sees only what actually reached the file.
        db.SaveDatabase(settings, ui);
        SettingsFile again;
        ASSERT_TRUE(again.Load(SettingsPath()));
        reloaded.LoadDatabase(again, ui);
    }
    // ResetConstants gives default constants, and only the start and ICF path are set, so
    // calibrations differ only where a test makes them differ.
    static InstrumentConstants Calibration(DateTime start, const std::string& icf = "icf.185") {
        InstrumentConstants record;
        ResetConstants(record);
        record.StartingDate = start;
        record.IcfFile = icf;
        return record;
    }
    // The database index must map each position to its instrument's number, and Position must map
    // that number back. Numbers must rise strictly with position, which also rules out duplicates.
    void ExpectIndexConsistent() const {
        for (int p = 0; p < db.Count(); ++p) {
            EXPECT_EQ(db.NumberAt(p), db.InstrumentAt(p).Number);
            EXPECT_EQ(db.Position[db.NumberAt(p)], p);
            if (p > 0) {
                EXPECT_LT(db.NumberAt(p - 1), db.NumberAt(p));
            }
        }
    }

    const testing_support::TemporaryDirectory temporary_{"quorvane-db"};
    // dir_ is initialised from temporary_, which works only because temporary_ is declared first
    // and members are initialised in declaration order.
    const fs::path dir_ = temporary_.Path();
    SettingsFile settings;
    SilentUserInterface ui;
    AllInstruments db;
};

TEST_F(DatabaseTest, LoadDropsRepeatedAndOutOfRangeNumbersAndNormalisesTheIndex) {
    LoadFrom(
        "[Instruments]\nNumberOfInstruments=4\nIndex001=185\nIndex002=017\nIndex003=600\nIndex004=017\n"
        "[185]\nColour=255\nSymbol=2\nLineOld=1\nLineNew=3\nndETC2=-12\nNumberOfCalibrations=1\n"
        "[Instrument#185Calibration001]\nStartingDate=43000.5\nCalR5=120\nCalR6=340\nNewO3ETC=1620\n"
        "IcfFile=/data/ICF04518.185\nTimeCorrection=0.25\n");
    // The four index entries hold 017 twice and 600. Only 17 and 185 remain, sorted by number
    // regardless of their order in the file.
    ASSERT_EQ(db.Count(), 2);
    EXPECT_EQ(db.NumberAt(0), 17);
    EXPECT_EQ(db.NumberAt(1), 185);
    ExpectIndexConsistent();
    EXPECT_FALSE(db.Contains(600));
    EXPECT_EQ(db.StoredCount, 2);
    // Loading alone does not count as a change, even though the index was normalised.
    EXPECT_TRUE(db.Unchanged);

    // The index is rewritten as three-digit, zero-padded numbers in ascending order. The stale
    // Index003 and Index004 keys are removed.
    EXPECT_EQ(settings.GetInt("Instruments", "NumberOfInstruments", -1), 2);
    EXPECT_EQ(settings.GetString("Instruments", "Index001", ""), "017");
    EXPECT_EQ(settings.GetString("Instruments", "Index002", ""), "185");
    EXPECT_FALSE(settings.HasKey("Instruments", "Index003"));
    EXPECT_FALSE(settings.HasKey("Instruments", "Index004"));

    const OneInstrument& i185 = db.FindInstrument(185);
    EXPECT_EQ(i185.Colour, 255);
    EXPECT_EQ(i185.Symbol, 2);
    EXPECT_EQ(i185.LineNew, 3);
    EXPECT_EQ(i185.NdETC[2], -12);
    EXPECT_TRUE(i185.Saved);
    ASSERT_EQ(i185.CalibrationCount(), 1);
    const InstrumentConstants& cal = i185.CalibrationAt(0);
    // A fractional start (43000.5) is kept exactly, not cut to the day.
    EXPECT_EQ(cal.StartingDate, 43000.5);
    EXPECT_EQ(cal.CalR5, 120);
    EXPECT_EQ(cal.CalR6, 340);
    EXPECT_EQ(cal.NewO3ETC, 1620);
    // Keys absent from a calibration section load as 0 for numbers, and as "---" for DwlFile and
    // AfFile.
    EXPECT_EQ(cal.NewSO2ETC, 0);
    EXPECT_EQ(cal.TimeCorrection, 0.25);
    EXPECT_EQ(cal.IcfFile, "/data/ICF04518.185");
    EXPECT_EQ(cal.DwlFile, "---");
    EXPECT_EQ(cal.AfFile, "---");

    const OneInstrument& i17 = db.FindInstrument(17);
    // Instrument 17 has no section of its own, so it gets default settings such as Colour 1.
    EXPECT_EQ(i17.Colour, 1);
    EXPECT_EQ(i17.CalibrationCount(), 0);
    EXPECT_FALSE(i17.Saved) << "an instrument without calibrations is never marked saved";
}

TEST_F(DatabaseTest, MissingSettingsFileGivesAnEmptyDatabase) {
    ASSERT_TRUE(settings.Load(SettingsPath()));
    db.LoadDatabase(settings, ui);
    EXPECT_EQ(db.Count(), 0);
    // An unknown number does not add an instrument. Every miss returns the same placeholder, whose
    // Number is the latest one asked for, 500 here.
    OneInstrument& placeholder = db.FindInstrument(3);
    EXPECT_EQ(&placeholder, &db.FindInstrument(500)) << "one placeholder";
    EXPECT_EQ(placeholder.Number, 500);
    EXPECT_EQ(placeholder.CalibrationCount(), 0);
    EXPECT_FALSE(db.SelectCalibration(500, 40000).InForce);
    EXPECT_EQ(db.Count(), 0);
}

TEST_F(DatabaseTest, SaveWritesWhatLoadReadsAndBacksTheFileUpFirst) {
    // The options section lets the test check that saving keeps sections outside the database, and
    // that the backup holds the earlier file.
    LoadFrom("[Options]\nMaxStd=2.3\n");
    OneInstrument& a = db.AddInstrument(185);
    OneInstrument& b = db.AddInstrument(17);
    EXPECT_FALSE(db.Unchanged);
    a.Colour = 0x00FF00;
    a.Symbol = 4;
    a.LineOld = 2;
    a.LineNew = 5;
    a.NdETC = {0, 1, -2, 3, -4, 5};
    // A 10:00 start checks that the time of day survives saving and reloading.
    auto later = Calibration(EncodeDate(2019, 6, 1) + EncodeTime(10, 0, 0), "/x/ICF15219.185");
    later.CalR5 = 400;
    later.CalR6 = 320;
    later.NewO3ETC = 1615;
    later.NewSO2ETC = 3400;
    later.TimeCorrection = -0.5;
    later.DcfFile = "/x/dcf.185";
    later.DwlFile = "/x/dcf.185.dwl";
    later.ZsFile = "/x/zsf.185";
    later.UvResFile = "/x/uvr.185";
    later.EtcFile = "/x/etc.185";
    later.AfFile = "/x/af.185";
    a.AddCalibration(later, true);
    // The 2019 calibration is added before this 2018 one. After reloading they are ordered by
    // start, as the checks at index 0 and 1 show.
    a.AddCalibration(Calibration(EncodeDate(2018, 3, 1)), true);
    b.AddCalibration(Calibration(EncodeDate(2017, 1, 1)), true);

    AllInstruments reloaded;
    SaveAndReload(reloaded);
    EXPECT_TRUE(db.Unchanged);
    EXPECT_FALSE(db.SaveAll);
    // The backup is written beside the settings file before it is rewritten, so it still holds the
    // options that were loaded.
    EXPECT_TRUE(fs::exists(dir_ / "Quorvane.bak"));
    EXPECT_EQ(SettingsFile((dir_ / "Quorvane.bak").string()).GetReal("Options", "MaxStd", 0), 2.3);

    ASSERT_EQ(reloaded.Count(), 2);
    EXPECT_EQ(reloaded.NumberAt(0), 17);
    const OneInstrument& r = reloaded.FindInstrument(185);
    EXPECT_EQ(r.Colour, a.Colour);
    EXPECT_EQ(r.Symbol, 4);
    EXPECT_EQ(r.LineOld, 2);
    EXPECT_EQ(r.LineNew, 5);
    EXPECT_EQ(r.NdETC, a.NdETC);
    ASSERT_EQ(r.CalibrationCount(), 2);
    EXPECT_EQ(r.CalibrationAt(0).StartingDate, EncodeDate(2018, 3, 1));
    const InstrumentConstants& back = r.CalibrationAt(1);
    EXPECT_EQ(back.StartingDate, later.StartingDate) << "start moments keep their time of day exactly";
    EXPECT_EQ(FormatDateTime("hh:nn:ss", back.StartingDate), "10:00:00");
    EXPECT_EQ(back.CalR5, 400);
    EXPECT_EQ(back.CalR6, 320);
    EXPECT_EQ(back.NewO3ETC, 1615);
    EXPECT_EQ(back.NewSO2ETC, 3400);
    EXPECT_EQ(back.TimeCorrection, -0.5);
    for (auto field : {&InstrumentConstants::IcfFile, &InstrumentConstants::DcfFile, &InstrumentConstants::DwlFile,
                       &InstrumentConstants::ZsFile, &InstrumentConstants::UvResFile, &InstrumentConstants::EtcFile,
                       &InstrumentConstants::AfFile}) {
        EXPECT_EQ(back.*field, later.*field);
    }
    SettingsFile written(SettingsPath());
    // Each calibration section starts with a readable date text next to the numeric start. The key
    // order of the section is fixed, as the list below shows.
    EXPECT_EQ(written.GetString("Instrument#185Calibration002", "StartingDateStr", ""), "June 1, 2019");
    EXPECT_EQ(written.Keys("Instrument#185Calibration002"),
              (std::vector<std::string>{"StartingDateStr", "StartingDate", "CalR5", "CalR6", "NewO3ETC", "NewSO2ETC",
                                        "IcfFile", "DcfFile", "DwlFile", "ZsFile", "UvResFile", "EtcFile",
                                        "TimeCorrection", "AfFile"}));
    EXPECT_EQ(written.GetReal("Options", "MaxStd", 0), 2.3) << "the options stay in the file";
}

TEST_F(DatabaseTest, RemovingTheLastCalibrationErasesItsSection) {
    LoadFrom("");
    OneInstrument& i = db.AddInstrument(33);
    for (int month : {1, 2, 3}) i.AddCalibration(Calibration(EncodeDate(2019, month, 1)), true);
    db.SaveDatabase(settings, ui);
    ASSERT_TRUE(SettingsFile(SettingsPath()).HasSection("Instrument#033Calibration003"));

    // The removal index must lie within 0 to count − 1. Both −1 and 3 (the count) are refused
    // without changing anything.
    EXPECT_FALSE(i.RemoveCalibration(-1)) << "no calibration chosen";
    EXPECT_FALSE(i.RemoveCalibration(3));
    // The pointer is taken before the removal and used after it, so removal must not free the
    // record it points to.
    const InstrumentConstants* march = &i.CalibrationAt(2);  // as a processed file's day header holds it
    ASSERT_TRUE(i.RemoveCalibration(2));
    EXPECT_EQ(march->StartingDate, EncodeDate(2019, 3, 1)) << "still readable for the files processed with it";
    // Both flags are cleared by hand before saving, as in the later tests, so that this save
    // writes instrument 33 again.
    i.Saved = false;
    db.Unchanged = false;
    db.SaveDatabase(settings, ui);
    SettingsFile written(SettingsPath());
    // After the removal only two sections remain in the file; section 003 is erased rather than
    // left stale.
    EXPECT_FALSE(written.HasSection("Instrument#033Calibration003"));
    EXPECT_TRUE(written.HasSection("Instrument#033Calibration002"));
    EXPECT_EQ(written.GetInt("033", "NumberOfCalibrations", 0), 2);
}

TEST_F(DatabaseTest, RemovingAnInstrumentKeepsTheIndexConsistent) {
    LoadFrom("[Instruments]\nNumberOfInstruments=3\nIndex001=017\nIndex002=033\nIndex003=185\n");
    // The argument is a position, not an instrument number: position 1 is instrument 33.
    db.RemoveInstrumentAt(1);
    EXPECT_FALSE(db.Unchanged);
    ASSERT_EQ(db.Count(), 2);
    ExpectIndexConsistent();
    // A removed number maps to kAbsent, and the instruments after it move down one place: 185 goes
    // from 2 to 1.
    EXPECT_EQ(db.Position[33], AllInstruments::kAbsent);
    EXPECT_EQ(db.Position[185], 1);
    db.SaveDatabase(settings, ui);
    SettingsFile written(SettingsPath());
    EXPECT_EQ(written.GetInt("Instruments", "NumberOfInstruments", 0), 2);
    EXPECT_EQ(written.GetString("Instruments", "Index002", ""), "185");
    EXPECT_FALSE(written.HasKey("Instruments", "Index003"));
}

TEST_F(DatabaseTest, SaveKeepsWhatAnotherProgramSavedMeanwhileAndRemovesWhatThisOneRemoved) {
    LoadFrom("[Instruments]\nNumberOfInstruments=3\nIndex001=017\nIndex002=185\nIndex003=301\n"
             "[017]\nNumberOfCalibrations=2\n[Instrument#017Calibration001]\nStartingDate=40000\n"
             "[Instrument#017Calibration002]\nStartingDate=41000\n"
             "[185]\nNumberOfCalibrations=1\n[Instrument#185Calibration001]\nStartingDate=40000\n"
             "[301]\nNumberOfCalibrations=1\n[Instrument#301Calibration001]\nStartingDate=40000\n");
    {
        // quorvane-cli db, while this database is open: instrument 200, a calibration of 185, an option.
        SettingsFile other(SettingsPath());
        AllInstruments theirs;
        theirs.LoadDatabase(other, ui);
        // This second database shares the file: it adds instrument 200 and a second calibration of
        // 185, then saves. SaveOwnPart then sets an option of its own in the same file.
        theirs.AddInstrument(200).AddCalibration(Calibration(42000, "icf.200"), true);
        OneInstrument& i185 = theirs.FindInstrument(185);
        i185.AddCalibration(Calibration(42000), true);
        i185.Saved = false;
        theirs.SaveDatabase(other, ui);
        other.SaveOwnPart([](SettingsFile& document) { document.SetInt("Options", "MaxStd", 300); });
    }
    // This snapshot of what the other program wrote lets the test check that the first save backs
    // the file up before overwriting it.
    const std::string theirs = testing_support::ReadAll(SettingsPath());

    OneInstrument& i17 = db.FindInstrument(17);
    ASSERT_TRUE(i17.RemoveCalibration(1));
    i17.Saved = false;
    db.RemoveInstrumentAt(db.Position[301]);
    // A second save with nothing new must produce the same result, so merging what was saved
    // elsewhere cannot duplicate or lose anything.
    for (int save = 1; save <= 2; ++save) {
        db.SaveDatabase(settings, ui);
        if (save == 1) {
            EXPECT_EQ(testing_support::ReadAll(dir_ / "Quorvane.bak"), theirs) << "backed up before";
        }
        SettingsFile written(SettingsPath());
        EXPECT_EQ(written.GetInt("Options", "MaxStd", 0), 300) << save;
        EXPECT_FALSE(written.HasSection("Instrument#017Calibration002")) << save;
        AllInstruments reloaded;
        reloaded.LoadDatabase(written, ui);
        // Three instruments remain: 17 and 185, plus 200 from the other program. 301, removed
        // here, is gone.
        ASSERT_EQ(reloaded.Count(), 3) << save;
        EXPECT_EQ(reloaded.NumberAt(2), 200);
        EXPECT_EQ(reloaded.FindInstrument(17).CalibrationCount(), 1);
        EXPECT_EQ(reloaded.FindInstrument(185).CalibrationCount(), 2) << "185 was not edited here";
        ASSERT_EQ(reloaded.FindInstrument(200).CalibrationCount(), 1);
        EXPECT_EQ(reloaded.FindInstrument(200).CalibrationAt(0).IcfFile, "icf.200");
        EXPECT_FALSE(reloaded.Contains(301)) << "removed here";
    }
}

// Another program (quorvane-cli db) loads the settings file now, changes its database and saves.
template <typename Change>
void SaveElsewhere(const std::string& path, Change change) {
    SettingsFile other(path);
    SilentUserInterface ui;
    AllInstruments theirs;
    theirs.LoadDatabase(other, ui);
    change(theirs);
    // Unchanged is cleared so the save goes ahead even when the change did not clear it itself.
    theirs.Unchanged = false;
    theirs.SaveDatabase(other, ui);
}

TEST_F(DatabaseTest, FullRewriteKeepsCalibrationsAddedElsewhereAndDropsThoseRemovedHere) {
    LoadFrom("[Instruments]\nNumberOfInstruments=1\nIndex001=185\n[185]\nNumberOfCalibrations=2\n"
             "[Instrument#185Calibration001]\nStartingDate=43525\nIcfFile=march\n"
             "[Instrument#185Calibration002]\nStartingDate=43617\nIcfFile=june\nCalR6=300\n");
    // The other program adds a September calibration to 185 before this database saves.
    SaveElsewhere(SettingsPath(), [this](AllInstruments& theirs) {
        OneInstrument& i = theirs.FindInstrument(185);
        i.AddCalibration(Calibration(43709, "september"), true);
        i.Saved = false;
    });

    // Here: "Save these options" with March removed and June's lamp ratio changed.
    OneInstrument& mine = db.FindInstrument(185);
    ASSERT_TRUE(mine.RemoveCalibration(0));
    mine.CalibrationAt(0).CalR6 = 333;
    mine.Saved = false;
    // SaveAll asks for a full rewrite, which must still merge in the calibration the other program
    // added rather than overwrite it with this database's list.
    db.SaveAll = true;
    AllInstruments reloaded;
    SaveAndReload(reloaded);

    const OneInstrument& written = reloaded.FindInstrument(185);
    ASSERT_EQ(written.CalibrationCount(), 2);
    EXPECT_EQ(written.CalibrationAt(0).IcfFile, "june");
    EXPECT_EQ(written.CalibrationAt(0).CalR6, 333);
    EXPECT_EQ(written.CalibrationAt(1).IcfFile, "september") << "added by the other program";
    EXPECT_FALSE(SettingsFile(SettingsPath()).HasSection("Instrument#185Calibration003"));
    // After the save this database also holds September, so its list matches what it wrote.
    ASSERT_EQ(mine.CalibrationCount(), 2) << "this database holds what it wrote";
    EXPECT_EQ(mine.CalibrationAt(1).IcfFile, "september");
}

TEST_F(DatabaseTest, MergeTakesInWhatOtherProgramsSavedAndKeepsRecordsProcessedFilesUse) {
    LoadFrom("[Instruments]\nNumberOfInstruments=3\nIndex001=017\nIndex002=185\nIndex003=301\n"
             "[017]\nNumberOfCalibrations=1\n[Instrument#017Calibration001]\nStartingDate=43000\n"
             "[185]\nColour=5\nNumberOfCalibrations=2\n[Instrument#185Calibration001]\nStartingDate=43525\n"
             "IcfFile=march\n[Instrument#185Calibration002]\nStartingDate=43617\nIcfFile=june\n"
             "[301]\nColour=7\nNumberOfCalibrations=1\n[Instrument#301Calibration001]\nStartingDate=43000\n"
             "IcfFile=old301\n");
    bool changed = true;
    // Merging right after loading finds nothing new: the returned list is empty and changed is
    // reset to false.
    EXPECT_TRUE(db.MergeSavedElsewhere(SettingsFile(SettingsPath()), changed).empty());
    EXPECT_FALSE(changed) << "nothing saved elsewhere";

    // A processed file points to June; 301 is being edited here.
    const InstrumentConstants* june = &db.FindInstrument(185).CalibrationAt(1);
    const InstrumentConstants* march = &db.FindInstrument(185).CalibrationAt(0);
    OneInstrument& i301 = db.FindInstrument(301);
    // 301 is marked as edited here, so the merge must keep its colour but still add calibrations
    // saved elsewhere.
    i301.Colour = 0xABCDEF;
    i301.Saved = false;

    SaveElsewhere(SettingsPath(), [this](AllInstruments& theirs) {
        OneInstrument& i185 = theirs.FindInstrument(185);
        i185.RemoveCalibration(0);
        i185.AddCalibration(Calibration(43709, "september"), true);
        i185.Colour = 9;
        i185.Saved = false;
        OneInstrument& other301 = theirs.FindInstrument(301);
        other301.AddCalibration(Calibration(43800, "new301"), true);
        other301.Saved = false;
        theirs.AddInstrument(200).AddCalibration(Calibration(43000, "icf.200"), true);
    });
    {
        // ... and 017 taken out of the list by hand.
        SettingsFile edited(SettingsPath());
        // After the other save the index held 017, 185, 200 and 301. It is rewritten by hand to
        // the last three, and the stale fourth key is removed.
        edited.SetString("Instruments", "Index001", "185");
        edited.SetString("Instruments", "Index002", "200");
        edited.SetString("Instruments", "Index003", "301");
        edited.SetInt("Instruments", "NumberOfInstruments", 3);
        edited.RemoveKey("Instruments", "Index004");
        edited.Save();
    }

    EXPECT_TRUE(db.MergeSavedElsewhere(SettingsFile(SettingsPath()), changed).empty());
    EXPECT_TRUE(changed);
    ASSERT_EQ(db.Count(), 3);
    ExpectIndexConsistent();
    EXPECT_FALSE(db.Contains(17)) << "removed elsewhere, not changed here";
    ASSERT_EQ(db.FindInstrument(200).CalibrationCount(), 1);
    EXPECT_EQ(db.FindInstrument(200).CalibrationAt(0).IcfFile, "icf.200");

    const OneInstrument& i185 = db.FindInstrument(185);
    // 185 was not edited here, so its settings are taken from the file.
    EXPECT_EQ(i185.Colour, 9) << "not changed here: taken as saved there";
    ASSERT_EQ(i185.CalibrationCount(), 2);
    EXPECT_EQ(&i185.CalibrationAt(0), june) << "the same record, still in the list";
    EXPECT_EQ(i185.CalibrationAt(1).IcfFile, "september");
    EXPECT_EQ(march->IcfFile, "march") << "a record that went stays readable";

    EXPECT_EQ(i301.Colour, 0xABCDEF) << "changed here: keeps its own";
    ASSERT_EQ(i301.CalibrationCount(), 2);
    EXPECT_EQ(i301.CalibrationAt(0).IcfFile, "old301");
    EXPECT_EQ(i301.CalibrationAt(1).IcfFile, "new301") << "gains what was added there";

    // Merging the same file again adds nothing and reports no change, and 301 keeps two
    // calibrations.
    EXPECT_TRUE(db.MergeSavedElsewhere(SettingsFile(SettingsPath()), changed).empty());
    EXPECT_FALSE(changed) << "taken in once";
    EXPECT_EQ(i301.CalibrationCount(), 2);
}

// A calibration that another program changed in its stray-light parameters alone (the transfer's
// fit stored from the window, or db add-calibration) is a changed calibration, not the one held here.
TEST_F(DatabaseTest, MergeTakesInStrayLightParametersChangedElsewhere) {
    LoadFrom("[Instruments]\nNumberOfInstruments=1\nIndex001=033\n[033]\nNumberOfCalibrations=2\n"
             "[Instrument#033Calibration001]\nStartingDate=43525\nIcfFile=march\n"
             "[Instrument#033Calibration002]\nStartingDate=43617\nIcfFile=june\n");
    const InstrumentConstants* march = &db.FindInstrument(33).CalibrationAt(0);
    SaveElsewhere(SettingsPath(), [](AllInstruments& theirs) {
        OneInstrument& i033 = theirs.FindInstrument(33);
        // The other program changes only June's stray-light fit and slit coefficients. The merge
        // must treat that as a changed calibration.
        i033.CalibrationAt(1).StrayLightFit = {-93.45, 3.612, 4.1};
        SetStraySlitCoefficients(i033.CalibrationAt(1), {0, 0, 0, 0, 0, 2.5e-4});
        i033.Saved = false;
    });
    bool changed = false;
    EXPECT_TRUE(db.MergeSavedElsewhere(SettingsFile(SettingsPath()), changed).empty());
    EXPECT_TRUE(changed);
    const OneInstrument& i033 = db.FindInstrument(33);
    ASSERT_EQ(i033.CalibrationCount(), 2);
    // March is equal in both databases, so its record object is kept and the merge does not
    // replace it.
    EXPECT_EQ(&i033.CalibrationAt(0), march) << "the unchanged calibration keeps its record";
    EXPECT_EQ(i033.CalibrationAt(1).StrayLightFit, (StrayLightModel{-93.45, 3.612, 4.1}));
    EXPECT_EQ(StraySlitCoefficients(i033.CalibrationAt(1))[5], 2.5e-4);
    EXPECT_FALSE(i033.CalibrationAt(0).StrayLightFit.Present());
}

TEST_F(DatabaseTest, UnreadableStartIsWarnedLeftOutOfTheChoiceAndWrittenBackAsFound) {
    // These three starts do not read as a date: one has a trailing character, one is out of range
    // and one is not a number. Each is run through the whole load, choose, save and repair cycle.
    for (const char* start : {"43101.5x", "1e9", "nan"}) {
        const std::string text = start;
        LoadFrom("[Instruments]\nNumberOfInstruments=1\nIndex001=185\n[185]\nNumberOfCalibrations=3\n"
                 "[Instrument#185Calibration001]\nStartingDate=43617\nIcfFile=june\n"
                 "[Instrument#185Calibration002]\nStartingDateStr=January 1, 2018\nStartingDate=" +
                 text + "\nIcfFile=damaged\n[Instrument#185Calibration003]\nStartingDate=43525\nIcfFile=march\n");
        // LoadFrom has already loaded this file once. Loading again collects the problem list,
        // which must hold exactly one message naming the section and its raw text.
        const std::vector<std::string> problems = db.LoadDatabase(settings, ui);
        ASSERT_EQ(problems.size(), 1u) << start;
        EXPECT_EQ(problems[0], "[Instrument#185Calibration002] StartingDate=" + text +
                                   " cannot be read; this calibration is left out of the choice of calibrations");

        // Before every readable start: the first readable calibration, not the damaged one.
        const CalibrationChoice early = db.SelectCalibration(185, EncodeDate(2017, 1, 1));
        ASSERT_TRUE(early.InForce != nullptr);
        EXPECT_EQ(early.InForce->IcfFile, "march") << start;
        EXPECT_EQ(early.Next->IcfFile, "june") << start;
        EXPECT_EQ(db.SelectCalibration(185, EncodeDate(2019, 4, 1)).InForce->IcfFile, "march") << start;

        // A full rewrite keeps the text as it was found.
        db.SaveAll = true;
        db.SaveDatabase(settings, ui);
        SettingsFile written(SettingsPath());
        std::string damagedSection;
        // The full rewrite can put the damaged calibration in a different section, so the test
        // finds it by its ICF name.
        for (const std::string& section : written.Sections()) {
            if (written.GetString(section, "IcfFile", "") == "damaged") damagedSection = section;
        }
        ASSERT_FALSE(damagedSection.empty()) << start;
        EXPECT_EQ(written.GetString(damagedSection, "StartingDate", ""), text);
        EXPECT_EQ(written.GetString(damagedSection, "StartingDateStr", ""), "January 1, 2018");
        // Section 002 now holds another calibration, and its date text comes from its own start
        // (43525, March 1, 2019), not from the damaged section's text.
        EXPECT_EQ(written.GetString("Instrument#185Calibration002", "StartingDateStr", ""), "March 1, 2019")
            << "the next section's date text is its own";

        // Until the user gives it a start.
        OneInstrument& i = db.FindInstrument(185);
        for (int j = 0; j < i.CalibrationCount(); ++j) {
            // Once the damaged calibration has a readable start, the reload reports no problems
            // and the calibration can be chosen.
            if (i.CalibrationAt(j).IcfFile == "damaged") i.CalibrationAt(j).StartingDate = EncodeDate(2018, 1, 1);
        }
        i.Saved = false;
        db.SaveDatabase(settings, ui);
        SettingsFile repaired(SettingsPath());
        AllInstruments reloaded;
        EXPECT_TRUE(reloaded.LoadDatabase(repaired, ui).empty()) << start;
        EXPECT_EQ(reloaded.SelectCalibration(185, EncodeDate(2018, 2, 1)).InForce->IcfFile, "damaged");
    }
}

TEST_F(DatabaseTest, InstrumentStoredUnderAShortSectionNameIsRewrittenUnderItsThreeDigitName) {
    // The short names "17" and "Instrument#17Calibration001" must still be found on loading, so
    // the calibration survives being saved under the name 017.
    LoadFrom("[Instruments]\nNumberOfInstruments=1\nIndex001=17\n[17]\nColour=9\nNumberOfCalibrations=1\n"
             "[Instrument#17Calibration001]\nStartingDate=40000\nIcfFile=/a/icf.017\n");
    ASSERT_EQ(db.FindInstrument(17).CalibrationCount(), 1);
    AllInstruments reloaded;
    SaveAndReload(reloaded);
    ASSERT_EQ(reloaded.FindInstrument(17).CalibrationCount(), 1) << "the calibration must not be lost";
    EXPECT_EQ(reloaded.FindInstrument(17).Colour, 9);
    EXPECT_EQ(reloaded.FindInstrument(17).CalibrationAt(0).IcfFile, "/a/icf.017");
}

TEST_F(DatabaseTest, FailedSaveLeavesTheDatabaseUnsaved) {
    // A file is put where the settings file's directory should be, so writing the settings file
    // fails.
    std::ofstream(dir_ / "blocker") << "a file where a directory should be";
    settings.Load((dir_ / "blocker" / "Quorvane.ini").string());
    db.AddInstrument(17).AddCalibration(Calibration(40000), true);
    EXPECT_THROW(db.SaveDatabase(settings, ui), SettingsError);
    // After the failure both flags still show unsaved work, so a later save will try again.
    EXPECT_FALSE(db.Unchanged);
    EXPECT_FALSE(db.FindInstrument(17).Saved);
}

TEST_F(DatabaseTest, CalibrationInForceAndNextForEachDay) {
    OneInstrument& i = db.AddInstrument(185);
    i.AddCalibration(Calibration(EncodeDate(2019, 6, 1), "june"), true);
    i.AddCalibration(Calibration(EncodeDate(2019, 3, 1), "march"), true);
    struct Case {
        int month, day;
        const char* inForce;
        const char* next;
    };
    // Before the first start, the first calibration is in force. On a start day at midnight the
    // new calibration applies. The last calibration names itself as the next one.
    for (const Case& c : {Case{2, 15, "march", "june"}, Case{3, 1, "march", "june"}, Case{5, 31, "march", "june"},
                          Case{6, 1, "june", "june"}, Case{12, 31, "june", "june"}}) {
        const auto choice = db.SelectCalibration(185, EncodeDate(2019, c.month, c.day));
        ASSERT_TRUE(choice.InForce && choice.Next);
        EXPECT_EQ(choice.InForce->IcfFile, c.inForce) << c.month << "/" << c.day;
        EXPECT_EQ(choice.Next->IcfFile, c.next) << c.month << "/" << c.day;
    }

    // A calibration starting at 10:00 applies to the day's file only from the next day on.
    i.AddCalibration(Calibration(EncodeDate(2019, 9, 1) + EncodeTime(10, 0, 0), "september"), true);
    // A start of 10:00 on September 1 is after that day's midnight, so June stays in force that
    // day, with September as the next.
    EXPECT_EQ(db.SelectCalibration(185, EncodeDate(2019, 9, 1)).InForce->IcfFile, "june");
    EXPECT_EQ(db.SelectCalibration(185, EncodeDate(2019, 9, 1)).Next->IcfFile, "september");
    EXPECT_EQ(db.SelectCalibration(185, EncodeDate(2019, 9, 2)).InForce->IcfFile, "september");
    // June now has calibrations before and after it: on its first day it is in force, September next.
    EXPECT_EQ(db.SelectCalibration(185, EncodeDate(2019, 6, 1)).InForce->IcfFile, "june");
    EXPECT_EQ(db.SelectCalibration(185, EncodeDate(2019, 6, 1)).Next->IcfFile, "september");
    // ... unless it is the first calibration.
    OneInstrument& j = db.AddInstrument(17);
    j.AddCalibration(Calibration(EncodeDate(2019, 9, 1) + EncodeTime(10, 0, 0), "only"), true);
    // With no earlier calibration, a start later in the day still applies to that day.
    EXPECT_EQ(db.SelectCalibration(17, EncodeDate(2019, 9, 1)).InForce->IcfFile, "only");
    EXPECT_EQ(db.SelectCalibration(17, EncodeDate(2019, 9, 1)).Next->IcfFile, "only");
}

TEST(CalibrationInterpolationTest, MovesTheEtcsAlongLessTheLampChange) {
    InstrumentConstants r, n;
    r.StartingDate = 40000;
    n.StartingDate = 40010;
    r.O3ETC = 3000;
    n.O3ETC = 3100;
    r.SO2ETC = 2000;
    n.SO2ETC = 2000;
    // Halfway between the two starts, the O3 ETC moves half of 100, giving 3050.
    EXPECT_DOUBLE_EQ(InterpolateEtc(r, n, 40005).O3ETC, 3050);
    n.CalR6 = r.CalR6 + 20;
    n.CalR5 = r.CalR5 - 10;
    // The numbers fit each ETC moving half of its change less half of its lamp ratio change. O3
    // moves 0.5 × (100 − 20) = 40 using CalR6, and SO2 moves 0.5 × (0 + 10) = 5 using CalR5.
    EXPECT_DOUBLE_EQ(InterpolateEtc(r, n, 40005).O3ETC, 3040);
    EXPECT_DOUBLE_EQ(InterpolateEtc(r, n, 40005).SO2ETC, 2005);
    EXPECT_DOUBLE_EQ(InterpolateEtc(r, r, 40005).O3ETC, 3000) << "no interpolation towards itself";
}

// The day header's choice loads the files of the calibration in force (and of the next one when
// the ETCs are interpolated between them); files that do not read make the day fail, naming the
// calibration, and are never evaluated.
TEST_F(DatabaseTest, DayHeaderChoiceLoadsTheCalibrationInForceAndRefusesOneThatDoesNotRead) {
    // This interface counts messages, so the test can show that failures come back as exceptions
    // and are not shown to the user.
    struct CountingUi : SilentUserInterface {
        int messages = 0;
        void ShowMessage(const std::string&, const std::string&, MessageIcon) override { ++messages; }
    } counting;
    Options opt;
    RunContext run(opt, counting);
    run.WarningsEnabled = true;
    InstrumentConstants icf;
    ResetConstants(icf);
    icf.O3ETC = 1620;
    icf.Model = "mkiii";
    // Only March's ICF is written. June's path never exists, which is what the refusals below rely
    // on.
    ASSERT_NO_THROW(WriteIcfFile(icf, temporary_.Path("ICF04518.185")));
    OneInstrument& i = db.AddInstrument(185);
    i.AddCalibration(Calibration(EncodeDate(2019, 3, 1), temporary_.Path("ICF04518.185")), true);
    i.AddCalibration(Calibration(EncodeDate(2019, 6, 1), temporary_.Path("ICF15219.185")), true);

    // No calibration is chosen unless Recalculate is on, a database is set and the instrument is
    // known.
    EXPECT_EQ(SelectCalibrationForDay(run, 185, EncodeDate(2019, 4, 1)), nullptr) << "Recalculate is off";
    opt.Recalculate = true;
    EXPECT_EQ(SelectCalibrationForDay(run, 185, EncodeDate(2019, 4, 1)), nullptr) << "no database";
    run.Database = &db;
    EXPECT_EQ(SelectCalibrationForDay(run, 17, EncodeDate(2019, 4, 1)), nullptr) << "unknown instrument";

    // April falls under March. The record's O3ETC comes from the ICF that was loaded, and June is
    // recorded as the next calibration.
    InstrumentConstants* chosen = SelectCalibrationForDay(run, 185, EncodeDate(2019, 4, 1));
    EXPECT_EQ(chosen, &i.CalibrationAt(0));
    EXPECT_EQ(chosen->O3ETC, 1620);
    EXPECT_EQ(opt.NextCalibration, &i.CalibrationAt(1));
    EXPECT_TRUE(run.ConstantsReady);
    EXPECT_EQ(counting.messages, 0) << "the next calibration's missing ICF does not matter without interpolation";

    // Returns the exception text, or "nothing" if the call does not throw.
    const auto refusal = [&](DateTime day) {
        try {
            SelectCalibrationForDay(run, 185, day);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("nothing");
    };
    // The message names the instrument, the start as yyyy-mm-dd hh:nn, and the ICF path followed
    // by the system's error text.
    const std::string missing = "the calibration of instrument 185 from 2019-06-01 00:00 cannot be used: ICF file " +
                                temporary_.Path("ICF15219.185") + ": No such file or directory";
    EXPECT_EQ(refusal(EncodeDate(2019, 7, 1)), missing) << "in force";
    opt.InterpolCal = true;
    // With interpolation the next calibration's files are needed too, so April now fails on June's
    // missing ICF.
    EXPECT_EQ(refusal(EncodeDate(2019, 4, 1)), missing) << "next, with interpolation";
    EXPECT_EQ(counting.messages, 0);
}

}  // namespace
}  // namespace quorvane
