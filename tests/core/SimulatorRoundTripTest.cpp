// SPDX-License-Identifier: GPL-3.0-or-later
// Simulated days read back through the B-file reader and the record evaluation: the record
// counts the simulator wrote, the ozone and SO2 of every direct-sun record against the atmosphere
// behind it, the instrument-style summaries against the recomputation, and the day mean of noisy
// days. A table of models and places covers both hemispheres, a western and an eastern longitude
// and days that run across midnight UT.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestSupport.h"
#include "bfile/BFileContent.h"
#include "common/DateTime.h"
#include "options/Options.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"
#include "simulation/BFileSimulator.h"
#include "simulation/BFileWriter.h"
#include "simulation/InstrumentResponse.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// One row of the round-trip table gives the model, the station, the date, and the ozone and SO2
// that the simulator builds its atmosphere from.
struct Place {
    const char* Model;
    double Latitude;
    double Longitude;  // west positive
    int Year, Month, Day;
    double Ozone;
    double SO2;
};

// Longitudes: 6.7 and 56.2 west, 25.7, 100 and 166.7 east, 120 west (whose day runs across
// midnight UT).
const Place kPlaces[] = {
    {"mkii", 37.1, 6.73, 2019, 6, 20, 305, 0},
    {"mkiii", -34.9, 56.2, 2020, 12, 15, 280, 1.5},
    {"mkiv", 65.0, -25.7, 2021, 5, 10, 360, 0.5},
    {"mkiii", 0.5, -100.0, 2019, 3, 21, 255, 3},
    {"mkii", -77.8, -166.7, 2019, 12, 10, 240, 0},
    {"mkiv", 47.8, 120.0, 2022, 9, 1, 330, 8},
};

// Gives each SCOPED_TRACE and each printed line the model and position, so a failure inside a loop
// names its place.
std::string Describe(const Place& place) {
    return std::string(place.Model) + " at " + std::to_string(place.Latitude) + "/" +
           std::to_string(place.Longitude);
}

class SimulatorRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test before any simulation when the temporary directory is
        // missing.
        ASSERT_FALSE(directory_.empty()) << "no temporary directory";
        options_.Recalculate = true;
    }

    SimulationRequest RequestFor(const Place& place, double noise) const {
        // The place must be an element of kPlaces, because its position comes from the pointer
        // difference; kPlaces[3], for example, gives index 3 and seed 10.
        const auto index = static_cast<unsigned long long>(&place - kPlaces);
        SimulationRequest request;
        // Instrument 123 becomes the file extension ".123", which the layout checks expect.
        request.Instrument = 123;
        request.Date = EncodeDate(place.Year, place.Month, place.Day);
        request.Station = "Round Trip";
        request.Latitude = place.Latitude;
        request.Longitude = place.Longitude;
        request.Pressure = 990;
        request.Ozone = place.Ozone;
        request.SO2 = place.SO2;
        request.Model = place.Model;
        request.Noise = noise;
        request.Seed = 7 + index;  // the days' noise must not repeat from place to place
        request.OutputDirectory = directory_.string();
        return request;
    }

    std::unique_ptr<BFileContent> Read(const SimulatedDay& day) {
        // Every read gets a new file number; the first read in a test gets 1.
        auto content = std::make_unique<BFileContent>(day.FilePath, ++fileNumber_);
        RunContext run(options_, ui_);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(ReadBFile(*content, run));
        return content;
    }

    // Members start in declaration order, so temporary_ exists before directory_ takes its path.
    const testing_support::TemporaryDirectory temporary_{"quorvane-sim"};
    const fs::path directory_ = temporary_.Path();
    Options options_;
    SilentUserInterface ui_;
    int fileNumber_ = 0;
};

// With no noise, every direct-sun record must read back with the simulated time and air mass, and
// with ozone and SO2 within a tenth and two tenths of a DU.
TEST_F(SimulatorRoundTripTest, ExactCountsGiveBackTheSimulatedOzoneAndSO2) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(Describe(place));
        const SimulatedDay day = BFileSimulator(RequestFor(place, 0)).Run();
        const auto content = Read(day);
        ASSERT_EQ(content->DsCount(), day.DsBlocks);
        int checked = 0;
        std::size_t index = 0;
        double worstOzone = 0;
        double worstSO2 = 0;
        // Blocks and records count from 1, while index walks the flat DirectSun list of the whole
        // day, so records must come back in the order they were written.
        for (int b = 1; b <= content->DsCount(); ++b) {
            const ScanMeasurement& block = content->DsBlocks[b];
            for (int r = 1; r <= block.RecordCount; ++r, ++index) {
                ASSERT_LT(index, day.DirectSun.size());
                const Scans& record = block.Record(r);
                const SimulatedDirectSun& truth = day.DirectSun[index];
                ASSERT_DOUBLE_EQ(record.Minutes, truth.Minutes);
                ASSERT_DOUBLE_EQ(record.Geometry.OzoneAirMass, truth.OzoneAirMass);
                // Records with an ozone air mass above 3.5 still have their time and air mass
                // checked, but are left out of the ozone and SO2 comparison.
                if (truth.OzoneAirMass > 3.5) continue;
                ++checked;
                worstOzone = std::max(worstOzone, std::fabs(record.Ozone - truth.Ozone));
                worstSO2 = std::max(worstSO2, std::fabs(record.SO2 - truth.SO2));
                // The extra 1e-9 lets a difference of exactly 0.1 DU pass despite floating-point
                // rounding.
                EXPECT_NEAR(record.Ozone, truth.Ozone, 0.1 + 1e-9) << "block " << b << " record " << r;
                EXPECT_NEAR(record.SO2, truth.SO2, 0.2 + 1e-9) << "block " << b << " record " << r;
            }
        }
        // Reaching exactly the size of DirectSun shows that no simulated record was lost or added.
        EXPECT_EQ(index, day.DirectSun.size());
        // The standard lamp keeps its reference ratios, drifting with the temperature.
        ASSERT_EQ(content->SlCount(), 3);
        for (int b = 1; b <= content->SlCount(); ++b) {
            const BlockSummary& lamp = content->SlBlocks[b].Computed;
            // At 30 degrees, for example, the expected values are MS9 = 325 - 6 = 319 and MS8 =
            // 540 + 4 = 544.
            EXPECT_NEAR(lamp.MS9, 325 - 0.6 * (lamp.Temperature - 20), 0.5) << "lamp block " << b;
            EXPECT_NEAR(lamp.MS8, 540 + 0.4 * (lamp.Temperature - 20), 0.5) << "lamp block " << b;
        }
        EXPECT_GE(checked, 50);
        std::cout << "[ round trip ] " << Describe(place) << ": " << checked << " records, max |ozone error| "
                  << worstOzone << " DU, max |SO2 error| " << worstSO2 << " DU\n";
    }
}

// With noise 1, the mean over the day of the recomputed block ozone must stay within half a DU of
// the mean of the simulated values.
TEST_F(SimulatorRoundTripTest, NoisyDaysKeepTheDayMeanOzone) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(Describe(place));
        const SimulatedDay day = BFileSimulator(RequestFor(place, 1)).Run();
        const auto content = Read(day);
        double recomputed = 0;
        double simulated = 0;
        int blocks = 0;
        std::size_t index = 0;
        for (int b = 1; b <= content->DsCount(); ++b) {
            const ScanMeasurement& block = content->DsBlocks[b];
            double truth = 0;
            // The truth is summed before the Mu check, so index keeps pace with the records even
            // for blocks that are skipped.
            for (int r = 1; r <= block.RecordCount; ++r, ++index) truth += day.DirectSun[index].Ozone;
            if (block.Computed.Mu > 3.5) continue;
            recomputed += block.Computed.Ozone;
            // Dividing by RecordCount gives the block's mean simulated ozone, which is compared
            // with the block's single computed value.
            simulated += truth / block.RecordCount;
            ++blocks;
        }
        ASSERT_GE(blocks, 10);
        // Both sums cover the same blocks, so the error is the mean difference per block.
        const double error = recomputed / blocks - simulated / blocks;
        EXPECT_NEAR(error, 0.0, 0.5);
        std::cout << "[ noisy day  ] " << Describe(place) << ": " << blocks << " blocks, day-mean error " << error
                  << " DU\n";
    }
}

TEST_F(SimulatorRoundTripTest, TheFileReadsBackWithTheRecordsWrittenAndAgreeingSummaries) {
    const SimulatedDay day = BFileSimulator(RequestFor(kPlaces[0], 1)).Run();
    // 20 June 2019 is day 171 (151 + 20), so the name is "b", then day 171, year 19, then
    // instrument 123 as the extension.
    EXPECT_EQ(day.FileName, "b17119.123");
    const auto content = Read(day);
    EXPECT_EQ(content->Version, 2);
    EXPECT_EQ(content->DhCount, 1);
    EXPECT_EQ(content->InstCount, 1);
    EXPECT_EQ(content->DsCount(), day.DsBlocks);
    EXPECT_EQ(content->ZsCount(), day.ZsBlocks);
    EXPECT_EQ(content->SlCount(), day.SlBlocks);
    EXPECT_EQ(content->HgCount(), day.HgRecords);
    EXPECT_EQ(content->CoCount(), day.Comments);
    EXPECT_GT(day.DsBlocks, 40);
    EXPECT_GT(day.ZsBlocks, 5);
    EXPECT_EQ(day.SlBlocks, 3);
    ASSERT_NE(content->Header, nullptr);
    EXPECT_EQ(content->Header->Location.View(), "Round Trip");
    EXPECT_NEAR(content->Header->Latitude, 37.1, 1e-9);
    EXPECT_NEAR(content->Header->Longitude, 6.73, 1e-9);
    EXPECT_NEAR(content->Header->Pressure, 990, 1e-9);
    EXPECT_EQ(content->FileConstants.Model.View(), "mkii");
    EXPECT_EQ(content->FileConstants.O3ETC, 3600);

    // Slot 0 marks an "si" comment and slot 1 an "re" comment; both must occur.
    bool sawComment[2] = {false, false};
    for (int i = 1; i <= content->CoCount(); ++i) {
        if (content->Comments[i].Code.View() == "si") sawComment[0] = true;
        if (content->Comments[i].Code.View() == "re") sawComment[1] = true;
    }
    EXPECT_TRUE(sawComment[0] && sawComment[1]);

    // The instrument's summary ozone and the recomputation differ by the rounding of the double
    // ratio and the cut to a tenth, as on real days.
    for (int b = 1; b <= content->DsCount(); ++b) {
        const ScanMeasurement& block = content->DsBlocks[b];
        // SummaryOzone counts from 0 while blocks count from 1, hence b - 1.
        EXPECT_NEAR(block.Read.Ozone, day.SummaryOzone[static_cast<std::size_t>(b - 1)], 1e-9);
        // Only blocks with Mu at most 3.5 are compared with the recomputation.
        if (block.Computed.Mu <= 3.5) {
            EXPECT_NEAR(block.Read.Ozone, block.Computed.Ozone, 0.3) << "block " << b;
        }
    }
    for (int b = 1; b <= content->SlCount(); ++b) {
        const ScanMeasurement& lamp = content->SlBlocks[b];
        EXPECT_NEAR(lamp.Read.MS9, lamp.Computed.MS9, 1.0) << "lamp block " << b;
        EXPECT_NEAR(lamp.Read.MS8, lamp.Computed.MS8, 1.0) << "lamp block " << b;
    }
}

// Text returns the whole file as a string and fills day, from a request that sets only the date,
// the instrument, the latitude and the noise.
TEST(SimulatorLayoutTest, RecordsEndAsTheInstrumentEndsThem) {
    SimulationRequest request;
    request.Date = EncodeDate(2020, 2, 29);
    request.Instrument = 7;
    request.Latitude = 45;
    request.Noise = 0;
    SimulatedDay day;
    const std::string text = BFileSimulator(request).Text(day);
    // 29 February 2020 is day 60 (31 + 29) of year 20, and instrument 7 is padded to three digits.
    EXPECT_EQ(day.FileName, "b06020.007");
    // rfind with position 0 tests that the text starts with the version and dh lines, separated by
    // carriage returns.
    EXPECT_EQ(text.rfind("version=2\rdh\r29\r02\r20\r", 0), 0u);
    // The text must end with a carriage return followed by the 0x1a byte.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\x1a");
    EXPECT_NE(text.find("\r\r\nsummary\r"), std::string::npos);
    // Lines end in a bare carriage return; "\r\r\n" may appear before the summary, but two line
    // feeds never follow each other.
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    // Real drops the leading zero and keeps a leading space where the sign would go: 0.998 gives "
    // .998", -0.5 gives "-.5", 437.0 gives " 437".
    EXPECT_EQ(BFileWriter::Real(0.998, 4), " .998");
    EXPECT_EQ(BFileWriter::Real(-0.5, 2), "-.5");
    EXPECT_EQ(BFileWriter::Real(437.0, 2), " 437");
    EXPECT_EQ(BFileWriter::Significant(13409.0512), " 13409.05");
    // 350.38 minutes is 5 h 50 min plus 0.38 × 60 = 22.8 s, written as 22, so the seconds are cut
    // rather than rounded.
    EXPECT_EQ(BFileWriter::ClockTime(350.38), "05:50:22");
}

// With a dead time of 4e-8, MeasuredRate followed by DeadTimeCorrected must give back each rate
// from 10 to 3e6 to a relative 1e-12.
TEST(SimulatorLayoutTest, DeadTimeInversionSurvivesTheEightStepCorrection) {
    InstrumentConstants constants{};
    constants.DeadTime = 4e-8;
    const InstrumentResponse response(constants);
    for (double rate : {10.0, 1e4, 1e6, 3e6}) {
        EXPECT_NEAR(response.DeadTimeCorrected(response.MeasuredRate(rate)) / rate, 1.0, 1e-12) << rate;
    }
}

}  // namespace
}  // namespace quorvane
