// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ResultFilesFixture.h"
#include "common/TextFormat.h"
#include "output/DailyAverageLines.h"
#include "output/ResultFileWriter.h"

namespace quorvane {
namespace {

using testing_support::ReadAll;
namespace fs = std::filesystem;

class DailyAverageFilesTest : public testing_support::ResultFilesFixture {
  protected:
    void SetUp() override {
        ResultFilesFixture::SetUp();
        // Three ds blocks are stored while DsBlocks below says 2, so the ozone line can show both
        // counts ("2    3"); the two zs blocks and one fm block likewise appear next to ZsBlocks
        // and FmBlocks.
        for (int b = 0; b < 3; ++b) AddBlock(content_->DsBlocks, "ds", 5, 12);
        for (int b = 0; b < 2; ++b) AddBlock(content_->ZsBlocks, "zs", 5, 8);
        AddBlock(content_->FmBlocks, "fm", 5, 22);
        Header().EffectiveO3ETC = 1555;
        Header().EffectiveSO2ETC = 3460;
        DayStatistics& day = content_->DayStatistics;
        day.DsOzoneMean = 312.3;
        day.DsOzoneStd = 1.2;
        day.DsSO2Mean = -0.5;
        day.DsSO2Std = 0.7;
        day.DsBlocks = 2;
        day.DsMu = 1.2345;
        day.DsMeanHour = 13.6;
        day.ZsOzoneMean = 305;
        day.ZsOzoneStd = 4.5;
        day.ZsSO2Mean = 1;
        day.ZsSO2Std = 2;
        day.ZsBlocks = 1;
        day.ZsMu = 2.5;
        day.ZsMeanHour = 8;
        // The lowest aerosol is set above the highest, and the ozone line prints them as they
        // stand ("1000.00 -1000.00").
        day.LowestAerosol = 1000;
        day.HighestAerosol = -1000;
        day.DsReadOzoneMean = 311.9;
        day.DsReadOzoneStd = 1.3;
        day.FmOzoneMean = 298.7;
        day.FmOzoneStd = 3.3;
        day.FmBlocks = 1;
        // The Langley ETCs and their errors are printed as rounded integers: 3456.4 becomes 3456,
        // 12.6 becomes +13 and 3.2 becomes +3.
        day.Langley.SO2Etc = 3456.4;
        day.Langley.SO2EtcError = 12.6;
        day.Langley.OzoneEtc = 1550;
        day.Langley.OzoneEtcError = 3.2;
    }
};

TEST_F(DailyAverageFilesTest, OzoneAndMoonLinesEndWithLocationUnlessCsv) {
    // The fields are: serial 38479 (7 May 2005), day 127, the ds means and stds, then both ds
    // counts. Next come DsMu 1.2345 as 123 and hour 13.6 as 14, then the zs fields, with mu 2.5 as
    // 250 and hour 8. The line ends with the decimal year 2005 + 127/365 = 2005.348, the Langley
    // and aerosol values, the effective ETCs 1555 and 3460, and the read ozone 311.9 +1.3.
    const std::string ozone =
        "38479 07 05 2005 127 312.3  +1.2  -0.5  +0.7   2    3 123 14 305.0  +4.5   1.0  +2.0   1    2 250  "
        "8  "
        "2005.348  3456   +13  1550    +3 1000.00 -1000.00  1555  3460 311.9  +1.3";
    // With the flag false the location is appended after a space; with it true the line ends at
    // the last number.
    EXPECT_EQ(OzoneAverageLine(*content_, Header(), false), ozone + " Toronto\n");
    EXPECT_EQ(OzoneAverageLine(*content_, Header(), true), ozone + "\n");
    // The moon line reuses the date fields and then gives the fm mean and std, zero SO2 fields,
    // FmBlocks and the one stored fm block.
    const std::string moon = "38479 07 05 2005 127 298.7  +3.3   0.0  +0.0   1    1";
    EXPECT_EQ(MoonAverageLine(*content_, Header(), false), moon + " Toronto\n");
    EXPECT_EQ(MoonAverageLine(*content_, Header(), true), moon + "\n");
}

TEST_F(DailyAverageFilesTest, EtcLineWithHalfDayFitsAndFilterDifferences) {
    DayLangleyResults& langley = content_->DayStatistics.Langley;
    // The braces give ETC, error, std and coefficient, but the line prints std and coefficient
    // first. 3450.6 becomes 3451 with +20, 12.34 becomes 12.3 and 0.98765 becomes 0.9877; the
    // untouched afternoon fit prints as zeros.
    langley.Morning = {4, 5, {3450.6, 20.2, 12.34, 0.98765}, {1540.4, 5.6, 3.21, 0.5}};
    // Column 0 of each filter gets the SO2 values and column 1 gets -1. Slit1 and Slit2 then print
    // these columns after FilterDifferences, while Slit3 to Slit5 show the zero columns.
    const double so2[6] = {100, 90, 0, 50, 0, 0};
    for (std::size_t f = 0; f < 6; ++f) {
        langley.FilterEtc[f][0] = so2[f];
        langley.FilterEtc[f][1] = -1;
    }
    const std::string zeros = "     0      0      0      0      0      0 ";
    EXPECT_EQ(
        EtcLine(*content_, Header()),
        "127 312.3  +1.2   2 /   3 123"
        " am:   4 /   5 points SO2 std: 12.3 coeff: 0.9877 SO2ETC:  3451   +20  O3 std:  3.2 coeff: 0.5000  "
        "O3ETC:  1540    +6"
        " pm:   0 /   0 points SO2 std:  0.0 coeff: 0.0000 SO2ETC:     0    +0  O3 std:  0.0 coeff: 0.0000  "
        "O3ETC:     0    +0 "
        "Slit1    100     10      0     50      0      0 "
        "Slit2     -1      0      0      0      0      0 "
        "Slit3 " +
            zeros + "Slit4 " + zeros + "Slit5 " + zeros + "Toronto\n");
}

TEST_F(DailyAverageFilesTest, FilterDifferencesAndDecimalYear) {
    using Six = std::array<double, 6>;
    // A value that follows a zero is kept as it is; one that follows a nonzero value becomes its
    // difference from it. So 100 then 90 gives 10, and 7 then 7 gives 0.
    EXPECT_EQ(FilterDifferences(Six{100, 90, 0, 50, 0, 0}), (Six{100, 10, 0, 50, 0, 0}));
    EXPECT_EQ(FilterDifferences(Six{0, 0, 7, 7, 0, 3}), (Six{0, 0, 7, 0, 0, 3}));
    EXPECT_EQ(StringPrintf("%9.3f", DecimalYear(2004, 60)), " 2004.164");  // leap year: / 366
    EXPECT_EQ(StringPrintf("%9.3f", DecimalYear(2005, 60)), " 2005.164");
}

// Every field but the day is rounded to an integer, for example 31.6 to 32, -45.6 to -46, 2.6 to 3
// and 654321.4 to 654321.
TEST_F(DailyAverageFilesTest, LampAverageLine) {
    DayStatistics& day = content_->DayStatistics;
    day.SlLowestTemperature = 18.4;
    day.SlHighestTemperature = 31.6;
    day.SlBlocks = 6;
    day.SlR1Mean = 123.4;
    day.SlR2Mean = -45.6;
    day.SlR3Mean = 789;
    day.SlR4Mean = 10;
    day.SlR5Mean = 1234.4;
    day.SlR6Mean = -567.8;
    day.SlIntensityMean = 654321.4;
    day.SlR1Std = 1.4;
    day.SlR2Std = 2.6;
    day.SlR3Std = 3;
    day.SlR4Std = 4;
    day.SlR5Std = 5.2;
    day.SlR6Std = 6.7;
    day.SlIntensityStd = 1234.4;
    EXPECT_EQ(
        LampAverageLine(*content_, Header()),
        " 127 5  18  32   6  123   -46   789    10  1234  -568     654321   1   3   3   4   5   7  1234\n");
}

TEST_F(DailyAverageFilesTest, MercuryLampLineCountsGoodTestsByCalibrationStep) {
    // With no mercury-lamp records, the line shows the starting extremes: -100 where a highest
    // temperature goes, 100 for a lowest, and 100.0000 and -100.0000 for the value pair.
    EXPECT_EQ(MercuryLampAverageLine(*content_, Header()),
              "127        0 -100    0    0  100 100.0000 -100.0000    38479\n");
    struct Test {
        double value1, value3, value4, temperature;
    };
    // After the three tests at step 300, the largest value4 45000.6 prints as 45001 and the
    // temperatures 31.4 and 19.6 as 31 and 20.
    for (const Test& t :
         {Test{1.5, 300, 40000, 25}, Test{0.5, 302, 45000.6, 31.4}, Test{1.8, 299, 30000, 19.6}}) {
        HG& hg = *content_->HgRecords.Add();
        hg.Value = {0, t.value1, 0, t.value3, t.value4, t.temperature};
        hg.CalibrationStep = 300;
    }
    EXPECT_EQ(MercuryLampAverageLine(*content_, Header()),
              "127    45001   31    3    2   20  1.5000  1.8000    38479\n");
}

// Append is false, yet two writes leave every yearly file with its line twice. The new weightings
// add "w" to the ozone, moon, ETC and lamp file names but not to the mercury one.
TEST_F(DailyAverageFilesTest, YearlyFilesAreNamedByYearAndWeightingAndAlwaysAppended) {
    opt_.SaveOzoneAvgFile = opt_.ETCs = opt_.SaveSlAvgFile = opt_.SaveHgAvgFile = true;
    opt_.UseNewWeightings = true;
    opt_.Append = false;
    WriteResultFiles(*content_, run_);
    WriteResultFiles(*content_, run_);
    const std::string ozone = OzoneAverageLine(*content_, Header(), false);
    EXPECT_EQ(ReadAll(directory_ / "ozoavg2005w.185"), ozone + ozone);
    const std::string moon = MoonAverageLine(*content_, Header(), false);
    EXPECT_EQ(ReadAll(directory_ / "fmoavg2005w.185"), moon + moon);
    const std::string etc = EtcLine(*content_, Header());
    EXPECT_EQ(ReadAll(directory_ / "etc2005w.185"), etc + etc);
    const std::string lamp = LampAverageLine(*content_, Header());
    EXPECT_EQ(ReadAll(directory_ / "sloavg2005w.185"), lamp + lamp);
    const std::string mercury = MercuryLampAverageLine(*content_, Header());
    EXPECT_EQ(ReadAll(directory_ / "hgoavg2005.185"), mercury + mercury);
    int files = 0;
    // Counting every entry in the directory shows that no file beyond the five checked ones is
    // written.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory_)) ++files;
    EXPECT_EQ(files, 5);
    EXPECT_TRUE(ui_.Messages.empty());
}

}  // namespace
}  // namespace quorvane
