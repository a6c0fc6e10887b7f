// SPDX-License-Identifier: GPL-3.0-or-later
// The Calibration page's constants before and after the transfer, the lamp temperature
// coefficients of the fit beside those of the ICF, and the names its save dialogs propose.
#include <gtest/gtest.h>

#include "analyses/CalibrationPageView.h"
#include "common/DateTime.h"
#include "constants/InstrumentConstants.h"
#include "constants/NewConstantsTable.h"
#include "options/Options.h"

namespace quorvane {
namespace {

NewConstantsTable::Entry EntryOf033() {
    NewConstantsTable::Entry entry;
    entry.InstrumentText = "033";
    entry.Directory = "/data/are2019/033";
    entry.LastDay = EncodeDate(2019, 6, 21) + 0.6;  // day 172
    entry.Previous.O3ETC = 3125;
    entry.Previous.O3Abs = 0.3421;
    entry.Previous.AbsETC = {0, 0, 1101, 1202, 1303, 1404, 1505, 0};
    entry.Constants = entry.Previous;
    entry.Constants.O3ETC = 3160;
    entry.Constants.O3Abs = 0.3418;
    entry.Constants.AbsETC = {0, 0, 2101, 2202, 2303, 2404, 2505, 0};
    entry.Constants.TC = {-0.1, 0.2, 1.5, 1.25, 1.0, 0.75, 0.5};
    entry.Constants.SLTempPoints = 12;
    entry.Constants.SLTempResult.TC = {9, 9, -2.5, -1.75, 0.125, 3.5, 4.25};
    return entry;
}

TEST(CalibrationPageViewTest, ShowsTheConstantsBeforeBesideTheNewOnes) {
    NewConstantsTable table;
    table.Set(33, EntryOf033());
    Options opt;
    opt.CalculateAerosol = true;
    const CalibrationPageView view = ViewNewConstants(table, 33, opt);
    EXPECT_EQ(view.OldO3ETC, "3125");
    EXPECT_EQ(view.NewO3ETC, "3160");
    EXPECT_EQ(view.OldO3Abs, "0.3421");
    EXPECT_EQ(view.NewO3Abs, "0.3418");
    EXPECT_EQ(view.OldAbsoluteEtcs[0], "1101");
    EXPECT_EQ(view.AbsoluteEtcs[4], "2505");
    // By slit 2..6: the coefficients of the lamp fit, and those the new ICF carries.
    EXPECT_EQ(view.TempCoefficients[0], "-2.5");
    EXPECT_EQ(view.TempCoefficients[3], "3.5");
    EXPECT_EQ(view.IcfTempCoefficients[0], "1.5");
    EXPECT_EQ(view.IcfTempCoefficients[4], "0.5");
    // An instrument without new constants shows empty values and proposes the plain prefixes.
    const CalibrationPageView none = ViewNewConstants(table, 117, opt);
    EXPECT_EQ(none.OldO3ETC, none.NewO3ETC);
    EXPECT_EQ(NewIcfFileRequest(table, "117").ProposedName, "ICF");
}

TEST(CalibrationPageViewTest, ProposesIcfAndEtcOfTheTransferDayInTheInstrumentsDirectory) {
    NewConstantsTable table;
    table.Set(33, EntryOf033());
    EXPECT_EQ(NewIcfFileRequest(table, "033").ProposedName, "/data/are2019/033/ICF17219.033");
    EXPECT_EQ(NewEtcFileRequest(table, "033").ProposedName, "/data/are2019/033/ETC17219.033");
    NewConstantsTable::Entry here = EntryOf033();
    here.Directory = "/data/";
    here.LastDay = EncodeDate(2020, 1, 5);
    table.Set(33, here);
    EXPECT_EQ(NewIcfFileRequest(table, "033").ProposedName, "/data/ICF00520.033");
}

}  // namespace
}  // namespace quorvane
