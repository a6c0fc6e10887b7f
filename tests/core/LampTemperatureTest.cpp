// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "analyses/LampTemperatureCoefficients.h"
#include "analyses/MeasurementTable.h"
#include "TestSupport.h"

namespace quorvane {
namespace {

// Lamp records whose log intensity falls by tc[slit] per degree.
std::vector<LampMeasurement> LampRecords(const std::array<double, 7>& tc, int count) {
    // Slits 0 and 1 get no count rate here; only slits 2 to 6 are filled, and the fit and the
    // report only read those.
    std::vector<LampMeasurement> records;
    for (int k = 0; k < count; ++k) {
        LampMeasurement r;
        // Temperatures run 15, 16, ... upward, so 20 records span 15 to 34, the range the first
        // test expects back.
        r.Temperature = 15 + k;
        for (int s = 2; s <= 6; ++s) {
            // The alternating half unit of scatter keeps the fit from being exact, so r squared is
            // high but below 1. For example, with tc 1.5 at slit 2, k 0 and 15 degrees, f is 50200
            // - 22.5 - 0.5 = 50177.
            const double f = 50000 + 100 * s - tc[s] * r.Temperature + (k % 2 ? 0.5 : -0.5);
            r.CountRate[s] = std::pow(10.0, f / 10000);
        }
        records.push_back(r);
    }
    return records;
}

TEST(LampTemperatureTest, FitsTheCoefficientsAndDropsFarOutliers) {
    const std::array<double, 7> tc{0, 0, 1.5, -0.5, 2.0, 0.75, -1.0};
    std::vector<LampMeasurement> records = LampRecords(tc, 20);
    records[5].CountRate[4] *= 2;  // 3010 units off in slit 4 only
    records[7].CountRate[3] = 0;   // left out of slit 3 only
    // Each outlier touches one slit of one record, yet the test expects all 20 records to count as
    // points used.
    const LampTemperatureResult r = FitLampTemperatureCoefficients(records);
    for (int s = 2; s <= 6; ++s) {
        EXPECT_NEAR(r.TC[s], tc[s], 0.05) << s;
        EXPECT_GT(r.RSquared[s], 0.9) << s;
    }
    EXPECT_EQ(r.PointsUsed, 20);
    EXPECT_EQ(r.Records, 20);
    EXPECT_EQ(r.LowestTemperature, 15);
    EXPECT_EQ(r.HighestTemperature, 34);
}

TEST(LampTemperatureTest, NoRecordsGiveAnEmptyHeader) {
    const LampTemperatureResult r = FitLampTemperatureCoefficients({});
    EXPECT_EQ(r.PointsUsed, 0);
    const std::string report = FormatLampTemperatureReport(r, {}, {});
    // With no records, the header expects the extremes 100C and -100C, the reverse of a real
    // range.
    EXPECT_NE(report.find("\n0 points (of 0) ( 100C -> -100C )\n"), std::string::npos) << report;
}

TEST(LampTemperatureTest, ReportLinesAndFileName) {
    LampTemperatureResult r;
    r.PointsUsed = 12;
    r.Records = 14;
    r.LowestTemperature = 18.4;
    r.HighestTemperature = 31.6;
    r.TC = {0, 0, 1, 2, 3, 4, 5};
    r.TCError = {0, 0, 0.1, 0.2, 0.3, 0.4, 0.5};
    r.RSquared = {0, 0, 0.9, 0.8, 0.7, 0.6, 0.5};
    const std::array<double, 7> oldTC{0, 0, 1, 2, 3, 3, 5};
    const std::array<double, 8> weights{0, 0, 0, -1, 0.5, 2.2, -1.7, 0};
    // Temperatures print rounded to whole degrees (18.4 as 18, 31.6 as 32). Slits 1 to 5 are array
    // indices 2 to 6. The last column subtracts the first slit's coefficient, for example slit 5
    // gives 5 - 1 = 4. The example line is 0.7 times 20 divided by 2, which is 7.
    const std::string expected =
        "------------------------------------------------------\n"
        "\n12 points (of 14) ( 18C -> 32C )\n"
        "Format: temperature coefficients, standard deviation, (TC normalized to 0 for slit 1).\n"
        "slit 1:   1.00000  +0.10000/0.9000  (  0.00000)\n"
        "slit 2:   2.00000  +0.20000/0.8000  (  1.00000)\n"
        "slit 3:   3.00000  +0.30000/0.7000  (  2.00000)\n"
        "slit 4:   4.00000  +0.40000/0.6000  (  3.00000)\n"
        "slit 5:   5.00000  +0.50000/0.5000  (  4.00000)\n"
        "\nThe effect of new TC vs old TC on R6=0.7 DU per degree per unit airmass\n"
        "For example,\n at 20C and m2=2, the effect is the above value times 20 and divided by 2 = 7 DU\n";
    EXPECT_EQ(FormatLampTemperatureReport(r, oldTC, weights), expected);

    // The run number is padded to three digits.
    EXPECT_EQ(LampTemperatureReportName(7), "sl-tc.007");
    EXPECT_EQ(LampTemperatureReportName(17), "sl-tc.017");
    EXPECT_EQ(LampTemperatureReportName(123), "sl-tc.123");

    const testing_support::TemporaryDirectory directory("quorvane-sltc-test");
    ASSERT_FALSE(directory.Path().empty()) << "no temporary directory";
    const auto dir = directory.Path();
    // The directory goes in with a trailing separator because the report name is appended to it as
    // it stands.
    ASSERT_NO_THROW(WriteLampTemperatureReport(r, oldTC, weights, 33, dir.string() + "/"));
    ASSERT_NO_THROW(WriteLampTemperatureReport(r, oldTC, weights, 33, dir.string() + "/"));  // appends
    EXPECT_EQ(testing_support::ReadAll(dir / "sl-tc.033"), expected + expected);
}

}  // namespace
}  // namespace quorvane
