// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration offered for the database after a transfer's new ICF is saved: what it takes from
// the transfer, what from the calibration the instrument was processed with, and how adding it
// changes the database.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "TestSupport.h"
#include "analyses/ConstantFileWriter.h"
#include "analyses/NewCalibrationOffer.h"
#include "constants/AllInstruments.h"
#include "constants/ConstantFileValues.h"
#include "constants/NewConstantsTable.h"
#include "options/SettingsFile.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

// Every test starts from one new-constants entry for instrument 33, an empty database and the ICF
// and ETC paths a transfer saved. SetUp builds the entry so that a test can tell which fields come
// from the transfer and which from the calibration in force.
class NewCalibrationOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        NewConstantsTable::Entry entry;
        ResetConstants(entry.Previous);
        entry.Previous.StartingDate = EncodeDate(2019, 1, 1);
        entry.Previous.IcfFile = "/station/ICF00119.033";
        entry.Previous.EtcFile = "/station/ETC00119.033";
        entry.Previous.DcfFile = "/station/DCF00119.033";
        entry.Previous.CalR5 = 405;
        entry.Previous.CalR6 = 1811;
        entry.Previous.TimeCorrection = 0.25;
        SetStraySlitCoefficients(entry.Previous, {0, 0, 0, 0, 1.5e-4, 2.5e-4});
        // Constants starts as a copy of Previous, and only O3ETC and the stray-light fit are then
        // changed. A field of the offer that equals Previous therefore shows it was kept, not
        // taken from the transfer.
        entry.Constants = entry.Previous;
        entry.Constants.O3ETC = 1645;
        entry.Constants.StrayLightFit = {-93.45, 3.612, 4.1};
        entry.InstrumentText = "033";
        // The 0.31 fraction of a day lets the first test check that the offer starts at midnight
        // of 2019-06-17 and drops the time of day.
        entry.FirstDay = EncodeDate(2019, 6, 17) + 0.31;  // the day header's moment
        entry.LastDay = EncodeDate(2019, 6, 21);
        table.Set(33, entry);
    }

    NewConstantsTable table;
    AllInstruments db;
    // The two paths are given by position: ICF first, then ETC.
    const SavedConstantFiles saved{"/campaign/ICF17219.033", "/campaign/ETC17219.033"};
};

TEST_F(NewCalibrationOfferTest, TakesTheSavedFilesAndTheFitAndKeepsTheRestOfTheCalibrationInForce) {
    // The database is still empty here, so the offer marks the instrument as not yet in it, and
    // row 0 says it will be added.
    const NewCalibrationOffer offer = OfferNewCalibration(table, 33, saved, db);
    EXPECT_EQ(offer.Record.StartingDate, EncodeDate(2019, 6, 17)) << "midnight of the transfer's first day, not its last";
    EXPECT_EQ(offer.Record.IcfFile, "/campaign/ICF17219.033");
    EXPECT_EQ(offer.Record.EtcFile, "/campaign/ETC17219.033");
    EXPECT_EQ(offer.Record.DcfFile, "/station/DCF00119.033");
    EXPECT_EQ(offer.Record.CalR5, 405);
    EXPECT_EQ(offer.Record.CalR6, 1811);
    EXPECT_EQ(offer.Record.TimeCorrection, 0.25);
    EXPECT_EQ(offer.Record.StrayLightFit, (StrayLightModel{-93.45, 3.612, 4.1}));
    EXPECT_EQ(StraySlitCoefficients(offer.Record)[4], 1.5e-4);
    EXPECT_EQ(StraySlitCoefficients(offer.Record)[5], 2.5e-4);
    EXPECT_FALSE(offer.InstrumentInDatabase);
    // Row 4 lists CalR6 before CalR5, so 1811 comes before 405. Row 5 shows only a and b of the
    // three-term fit; the 4.1 does not appear.
    const auto rows = offer.Rows();
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[0].second, "033 (added to the database)");
    EXPECT_EQ(rows[1].second, "2019-06-17 00:00");
    EXPECT_EQ(rows[4].second, "1811, 405");
    EXPECT_EQ(rows[5], (std::pair<std::string, std::string>{"Stray light a, b", "-93.45, 3.612"}));
    EXPECT_EQ(offer.AddedText(), "Instrument 033: calibration from 2019-06-17 00:00 with /campaign/ICF17219.033 and "
                                 "stray light a, b -93.45 3.612 added to the database");

    // Without a new ETC file the calibration keeps the one it had.
    const NewCalibrationOffer icfOnly = OfferNewCalibration(table, 33, {"/campaign/ICF17219.033", ""}, db);
    EXPECT_EQ(icfOnly.Record.EtcFile, "/station/ETC00119.033");
}

TEST_F(NewCalibrationOfferTest, IsRefusedWithoutNewConstantsOrSavedIcfOrForAPathTooLongToKeep) {
    // Instrument 34 has no entry in the table, an empty ICF path leaves nothing to offer, and an
    // over-long path cannot be kept in the record. Each of these throws invalid_argument.
    EXPECT_THROW(OfferNewCalibration(table, 34, saved, db), std::invalid_argument);
    EXPECT_THROW(OfferNewCalibration(table, 33, {"", "/campaign/ETC17219.033"}, db), std::invalid_argument);
    // The path is kMaxLength 'd' characters plus the leading "/" and "/ICF17219.033". That makes
    // it 14 characters longer than kMaxLength.
    const std::string longPath = "/" + std::string(InstrumentConstants::FileNameText::kMaxLength, 'd') + "/ICF17219.033";
    EXPECT_THROW(OfferNewCalibration(table, 33, {longPath, ""}, db), std::invalid_argument);
}

TEST_F(NewCalibrationOfferTest, AddingReplacesTheCalibrationOfTheSameStartAndIsSavedWithItsStrayLight) {
    const testing_support::TemporaryDirectory temporary{"quorvane-offer"};
    OneInstrument& i033 = db.AddInstrument(33);
    // The three calibrations are added out of date order. The CalibrationAt checks below show they
    // are kept by starting date: January, then June 17, then September.
    for (const auto& [start, icf] : {std::pair{EncodeDate(2019, 9, 1), "september"},
                                     std::pair{EncodeDate(2019, 6, 17), "first-try"},
                                     std::pair{EncodeDate(2019, 1, 1), "january"}}) {
        InstrumentConstants record;
        ResetConstants(record);
        record.StartingDate = start;
        record.IcfFile = icf;
        i033.AddCalibration(record, true);
    }
    SettingsFile settings(temporary.Path("Quorvane.ini"));
    SilentUserInterface ui;
    // Saving first makes Unchanged true. The later EXPECT_FALSE can then only pass if adding the
    // offer marks the database as changed.
    db.SaveDatabase(settings, ui);
    ASSERT_TRUE(db.Unchanged);

    const NewCalibrationOffer offer = OfferNewCalibration(table, 33, saved, db);
    EXPECT_TRUE(offer.InstrumentInDatabase);
    // The offer starts on 2019-06-17, the same start as "first-try". CalibrationReplacedBy finds
    // that record before anything is added.
    const InstrumentConstants* replaced = CalibrationReplacedBy(db, offer);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->IcfFile, "first-try");
    AddNewCalibration(db, offer);
    EXPECT_FALSE(db.Unchanged);
    EXPECT_FALSE(i033.Saved);
    // The count stays at 3 because the offer took the place of "first-try" instead of being
    // inserted beside it.
    ASSERT_EQ(i033.CalibrationCount(), 3);
    EXPECT_EQ(i033.CalibrationAt(0).IcfFile, "january");
    EXPECT_EQ(i033.CalibrationAt(1).IcfFile, "/campaign/ICF17219.033");
    EXPECT_EQ(i033.CalibrationAt(2).IcfFile, "september");

    // The save and reload go through the settings file. They show that the stray-light fit, the
    // slit coefficients and the new ETC path survive being stored.
    db.SaveDatabase(settings, ui);
    AllInstruments reloaded;
    SettingsFile again(temporary.Path("Quorvane.ini"));
    reloaded.LoadDatabase(again, ui);
    const InstrumentConstants& kept = reloaded.FindInstrument(33).CalibrationAt(1);
    EXPECT_EQ(kept.StrayLightFit, (StrayLightModel{-93.45, 3.612, 4.1}));
    EXPECT_EQ(StraySlitCoefficients(kept)[5], 2.5e-4);
    EXPECT_EQ(kept.EtcFile, "/campaign/ETC17219.033");

    // An instrument not yet in the database comes with its calibration.
    table.Set(117, *table.At(33));
    // Instrument 117 has a copy of entry 33 in the table but is not in the database. Adding its
    // offer creates the instrument with this one calibration.
    AddNewCalibration(db, OfferNewCalibration(table, 117, saved, db));
    ASSERT_TRUE(db.Contains(117));
    EXPECT_EQ(db.FindInstrument(117).CalibrationCount(), 1);
}

// The new ETC file is read back as a calibration will read it before it is written: an empty or
// mistyped row writes nothing and leaves an earlier file as it was.
TEST(NewEtcFileTest, RowsThatWouldNotReadAreRefusedBeforeAnythingIsWritten) {
    const testing_support::TemporaryDirectory temporary{"quorvane-etc"};
    const std::string path = temporary.Path("ETC17219.033");
    // The five values are written after a leading "0" row, as the expected file text shows.
    WriteNewEtcFile(path, {"1612", "1650", "1701", "1733", "1780"});
    EXPECT_EQ(testing_support::ReadAll(path), "0\n1612\n1650\n1701\n1733\n1780\n");
    // The first array has an empty row. The second has the letter O in "17O1". Both must throw
    // before the file is touched, so the earlier contents stay.
    for (const auto& rows : {std::array<std::string, 5>{"1612", "", "1701", "1733", "1780"},
                             std::array<std::string, 5>{"1612", "1650", "17O1", "1733", "1780"}}) {
        EXPECT_THROW(WriteNewEtcFile(path, rows), ConstantFileError);
        EXPECT_EQ(testing_support::ReadAll(path), "0\n1612\n1650\n1701\n1733\n1780\n");
    }
}

}  // namespace
}  // namespace quorvane
