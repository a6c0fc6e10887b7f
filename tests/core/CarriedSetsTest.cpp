// SPDX-License-Identifier: GPL-3.0-or-later
// A day on which the operator loaded new constants: a simulated day (exact counts, 300 DU) whose
// B-file carries a second constants set from a chosen ds block on, with an ozone ETC 35 units
// higher. Every block is evaluated with the set in force when it was measured; a database
// calibration still overrides both sets; the day shows the set most of its ds blocks used.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "app/TableRow.h"
#include "bfile/BFileContent.h"
#include "common/DateTime.h"
#include "constants/AllInstruments.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"
#include "simulation/BFileSimulator.h"

namespace quorvane {
namespace {

constexpr double kOzone = 300;
constexpr double kEtcStep = 35;
constexpr double kHighestMu = 3.5;
constexpr int kO3EtcField =
    10;  // fields of an inst record: the keyword, TC 1-5, PC, three absorptions, O3 ETC
const char* const kChangeTime = "12:34:56";

std::vector<std::string> Records(const std::string& text) {
    std::vector<std::string> records;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) records.push_back(line + "\n");
    return records;
}

bool StartsWith(const std::string& record, const std::string& keyword) {
    return record.rfind(keyword + "\r", 0) == 0;
}

std::string WithField(const std::string& record, int index, const std::string& value) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) start = record.find('\r', start) + 1;
    const std::size_t end = record.find('\r', start);
    return record.substr(0, start) + value + record.substr(end);
}

// Writes no result files; keeps the air mass and ozone of every ds record, which the run
// releases once the day is complete.
class EvaluationOnly : public ProcessingSteps {
  public:
    struct Record {
        double Mu = 0;
        double Ozone = 0;
    };

    void WriteResultFiles(BFileContent& content, RunContext&) override {
        DsRecords.assign(1, {});
        for (int b = 1; b <= content.DsCount(); ++b) {
            const ScanMeasurement& block = content.DsBlocks[b];
            std::vector<Record>& records = DsRecords.emplace_back();
            for (int r = 1; r <= block.RecordCount; ++r)
                records.push_back({block.Record(r).Geometry.OzoneAirMass, block.Record(r).Ozone});
        }
    }

    std::vector<std::vector<Record>> DsRecords;  // by block 1..; [0] unused
};

class CarriedSetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(directory_.Path().empty());
        SimulationRequest request;
        request.Instrument = 185;
        request.Date = EncodeDate(2024, 3, 1);
        request.Latitude = 46.8;
        request.Longitude = -9.8;
        request.Pressure = 845;
        request.Ozone = kOzone;
        request.Noise = 0;
        request.OutputDirectory = directory_.Path().string();
        BFileSimulator simulator(request);
        const SimulatedDay day = simulator.Run();
        path_ = day.FilePath;
        firstSet_ = simulator.CarriedConstants();
        firstEtc_ = firstSet_.O3ETC;
        dsBlocks_ = day.DsBlocks;
        ASSERT_GE(dsBlocks_, 9);
        // Two thirds of the ds blocks come before the change: the day shows the first set.
        changeBlock_ = 2 * dsBlocks_ / 3 + 1;
        WriteWithSecondSet(testing_support::ReadAll(path_));
        options_.Recalculate = true;
    }

    // The day's constants set once more, with the higher ozone ETC, after a comment at the time of
    // the change and before the first record of ds block changeBlock_.
    void WriteWithSecondSet(const std::string& text) {
        const std::vector<std::string> records = Records(text);
        std::string comment, set;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (comment.empty() && StartsWith(records[i], "co"))
                comment = WithField(records[i], 1, kChangeTime);
            if (StartsWith(records[i], "inst")) {
                set = WithField(records[i], kO3EtcField,
                                std::to_string(static_cast<int>(firstEtc_ + kEtcStep)));
                set += records[i + 1] + records[i + 2];  // disp and zeni
            }
        }
        ASSERT_FALSE(comment.empty());
        ASSERT_FALSE(set.empty());
        std::string changed;
        int dsRecords = 0;
        for (const std::string& record : records) {
            if (StartsWith(record, "ds") && dsRecords++ == 5 * (changeBlock_ - 1)) changed += comment + set;
            changed += record;
        }
        directory_.Write(path_.substr(path_.find_last_of('/') + 1), changed);
    }

    BFileContent& Process() {
        RunContext run(options_, ui_);
        run.Database = database_;
        ProcessingDriver driver(run, files_, log_, steps_);
        EXPECT_EQ(driver.ProcessFiles({path_}).Processed, 1);
        return *files_.List.At(1);
    }

    // Every direct-sun record of the blocks from..to (air mass up to 3.5) against the ozone that an
    // ETC off by etcOffset gives: the true ozone less etcOffset / (10 A1 mu).
    void ExpectOzone(int from, int to, double etcOffset, double a1) const {
        int checked = 0;
        ASSERT_GT(steps_.DsRecords.size(), static_cast<std::size_t>(to));
        for (int b = from; b <= to; ++b) {
            const auto& records = steps_.DsRecords[static_cast<std::size_t>(b)];
            for (std::size_t r = 0; r < records.size(); ++r) {
                const double mu = records[r].Mu;
                if (mu > kHighestMu) continue;
                ++checked;
                EXPECT_NEAR(records[r].Ozone, kOzone - etcOffset / (10 * a1 * mu), 0.15)
                    << "block " << b << " record " << r + 1;
            }
        }
        EXPECT_GT(checked, 5);
    }

    const testing_support::TemporaryDirectory directory_{"quorvane-sets"};
    std::string path_;
    InstrumentConstants firstSet_{};
    double firstEtc_ = 0;
    int dsBlocks_ = 0;
    int changeBlock_ = 0;
    Options options_;
    SilentUserInterface ui_;
    AllInstruments* database_ = nullptr;
    ProcessedFiles files_;
    const ErrorLog log_{directory_.Path("bfilelog.txt")};
    EvaluationOnly steps_;
};

TEST_F(CarriedSetsTest, TheReaderKeepsEverySetAndEachBlockTheSetItWasMeasuredWith) {
    BFileContent content(path_, 1);
    RunContext run(options_, ui_);
    ASSERT_TRUE(ReadBFile(content, run));
    ASSERT_EQ(content.CarriedSetCount(), 2);
    const CarriedSet& first = content.CarriedSetNumber(1);
    const CarriedSet& second = content.CarriedSetNumber(2);
    EXPECT_EQ(first.Constants.O3ETC, firstEtc_);
    EXPECT_EQ(second.Constants.O3ETC, firstEtc_ + kEtcStep);
    EXPECT_NEAR(first.Minutes, 1.5, 1e-9);  // after the simulator's first two comments
    EXPECT_NEAR(second.Minutes, 12 * 60 + 34 + 56 / 60.0, 1e-9);
    // The header carries the last set, as before.
    EXPECT_EQ(content.Header->CarriedConstants.O3ETC, firstEtc_ + kEtcStep);
    ASSERT_EQ(content.DsCount(), dsBlocks_);
    for (int b = 1; b <= dsBlocks_; ++b) {
        const InstrumentConstants* expected = b < changeBlock_ ? &first.Constants : &second.Constants;
        EXPECT_EQ(content.DsBlocks[b].CarriedSet, expected) << "block " << b;
    }
    EXPECT_EQ(content.MostUsedCarriedSet(), &first.Constants);
    EXPECT_EQ(&content.DayConstants(), &first.Constants);
}

TEST_F(CarriedSetsTest, BlocksBeforeTheChangeUseTheFirstSetAndBlocksAfterItTheSecond) {
    for (bool applySl : {false, true}) {
        SCOPED_TRACE(applySl ? "with the SL correction" : "without the SL correction");
        options_.ApplySL = applySl;
        const BFileContent& content = Process();
        const double a1 = content.CarriedSetNumber(2).Constants.O3Abs;
        ExpectOzone(1, changeBlock_ - 1, 0, a1);
        ExpectOzone(changeBlock_, dsBlocks_, kEtcStep, a1);
        // The day shows the set most ds blocks used: the first one.
        EXPECT_EQ(TableRow::Of(content).Cell[4].substr(0, 4), std::to_string(static_cast<int>(firstEtc_)));
    }
}

TEST_F(CarriedSetsTest, ADatabaseCalibrationOverridesBothSetsForTheWholeDay) {
    // A calibration with the first set's values, in force since January.
    const std::string icf = directory_.Path("icf00124.185");
    ASSERT_NO_THROW(WriteIcfFile(firstSet_, icf));
    InstrumentConstants calibration;
    ResetConstants(calibration);
    calibration.StartingDate = EncodeDate(2024, 1, 1);
    calibration.IcfFile = icf;
    AllInstruments database;
    database.AddInstrument(185).AddCalibration(calibration, true);
    database_ = &database;

    const BFileContent& content = Process();
    ASSERT_TRUE(content.Header->CalibratedFromDatabase());
    const InstrumentConstants& inForce = *content.Header->ConstantsInForce;
    EXPECT_EQ(inForce.O3ETC, firstEtc_);
    for (int b = 1; b <= dsBlocks_; ++b) EXPECT_EQ(&ConstantsInForceFor(content.DsBlocks[b]), &inForce) << b;
    ExpectOzone(1, dsBlocks_, 0, inForce.O3Abs);
    EXPECT_EQ(TableRow::Of(content).Cell[5], icf);
}

}  // namespace
}  // namespace quorvane
