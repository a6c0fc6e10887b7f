// SPDX-License-Identifier: GPL-3.0-or-later
// The Process command with the evaluation of each file beside the reading of the next one: the
// same results, rows, log lines and messages, in the same order, as a run that takes the files one
// after another; with a database calibration, failing files, a file selected twice and a damaged
// block among them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/ErrorLog.h"
#include "app/InOrderUserInterface.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "app/TableRow.h"
#include "bfile/BFileContent.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "constants/AllInstruments.h"
#include "constants/InstrumentConstants.h"
#include "constants/OneInstrument.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "simulation/BFileSimulator.h"

namespace quorvane {
namespace {

using Events = std::vector<std::string>;

// A front end that writes down everything it is told, in order; the page refreshes only when it
// shows pages.
class EventUi : public SilentUserInterface {
public:
    EventUi(Events& events, bool showsPages) : events_(events), showsPages_(showsPages) {}
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
        events_.push_back("message " + title + ": " + text);
    }
    void Report(const RunMessage& message) override {
        events_.push_back(std::string(SeverityWord(message.Level)) + " " + MessageLine(message));
    }
    void ReportProgress(int done, int total) override {
        events_.push_back("progress " + std::to_string(done) + "/" + std::to_string(total));
    }
    void RefreshSunScanPage(const std::vector<int>& instruments) override {
        if (showsPages_) events_.push_back("sun-scan page " + std::to_string(instruments.size()));
    }

private:
    Events& events_;
    const bool showsPages_;
};

// Steps that write down the files and their day values; writing one file's results fails.
class EventSteps : public ProcessingSteps {
public:
    explicit EventSteps(Events& events) : events_(events) {}
    void ShowOnGraphPage(BFileContent& content, RunContext&) override { events_.push_back("graph " + content.FileName); }
    void WriteResultFiles(BFileContent& content, RunContext&) override {
        if (content.FileName == FailWhileWriting) throw std::runtime_error("disk full");
        std::string line = "results " + content.FileName;
        for (int b = 1; b <= content.DsCount(); ++b) {
            const ScanMeasurement& block = content.DsBlocks[b];
            line += StringPrintf(" %.9g", block.Computed.Ozone);
            for (int r = 1; r <= block.RecordCount; ++r) line += StringPrintf("/%.9g", block.Record(r).Ozone);
        }
        events_.push_back(line);
    }
    void AddTableRow(const BFileContent& content, RunContext&) override {
        std::string line = "row";
        for (const std::string& cell : TableRow::Of(content).Cell) line += " | " + cell;
        events_.push_back(line + StringPrintf(" | %.9g %.9g", content.DayStatistics.DsOzoneMean,
                                              content.DayStatistics.SlR6Mean));
    }
    void FileFailed(const std::string& path, const std::string& reason) override {
        events_.push_back("failed " + path + ": " + reason);
    }

    std::string FailWhileWriting;

private:
    Events& events_;
};

struct RunOutcome {
    Events Happened;
    std::vector<std::string> LogLines;
    RunSummary Summary;
};

class OverlappedProcessingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(directory_.Path().empty());
        for (int day = 0; day < 4; ++day) days_.push_back(Simulate(EncodeDate(2024, 3, 1 + day)));
    }

    std::string Simulate(DateTime date) {
        SimulationRequest request;
        request.Instrument = 185;
        request.Date = date;
        request.Latitude = 46.8;
        request.Longitude = -9.8;
        request.Pressure = 845;
        request.OutputDirectory = directory_.Path().string();
        BFileSimulator simulator(request);
        const std::string path = simulator.Run().FilePath;
        carried_ = simulator.CarriedConstants();
        return path;
    }

    std::string Text(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The files of a run that meets every way a file can go: read and evaluated, missing, without
    // anything of a B-file, with a name outside the table, failing while its results are written,
    // cut short inside a block, and selected twice.
    std::vector<std::string> MixedSelection() {
        const std::string whole = Text(days_[2]);
        const std::string cutShort = directory_.Write("b06524.185", whole.substr(0, whole.size() / 2));
        return {days_[0],
                directory_.Path("b06624.185"),  // missing
                directory_.Write("b06724.185", "\x01\x02 not a B-file \xff"),
                directory_.Write("b06124.txt", Text(days_[1])),
                days_[1],
                days_[2],  // its results fail to be written
                cutShort,
                days_[3],
                days_[0]};
    }

    RunOutcome Run(const std::vector<std::string>& paths, bool overlapped, bool showsPages,
                   AllInstruments* database = nullptr) {
        RunOutcome outcome;
        Options options;
        options.Recalculate = true;
        options.ApplySL = true;
        options.InterpolCal = true;  // the ETCs move towards the next calibration
        EventUi ui(outcome.Happened, showsPages);
        InOrderUserInterface inOrder(ui, showsPages);
        RunContext run(options, overlapped ? static_cast<UserInterface&>(inOrder) : ui);
        run.Database = database;
        ProcessedFiles files;
        const std::string logPath = directory_.Path(overlapped ? "overlapped.log" : "sequential.log");
        const ErrorLog log(logPath);
        EventSteps steps(outcome.Happened);
        steps.FailWhileWriting = "b06324.185";
        {
            ProcessingDriver driver(run, files, log, steps);
            if (overlapped) driver.EvaluateWhileReadingNext(inOrder);
            outcome.Summary = driver.ProcessFiles(paths);
        }
        // What the run keeps of every file once the records are released.
        for (int number = 1; number <= files.List.Count(); ++number) {
            const BFileContent* content = files.List.At(number);
            if (content == nullptr) continue;
            std::string kept = "kept " + content->FileName + (content->DayComplete ? " complete" : "");
            for (int b = 1; b <= content->SlCount(); ++b) {
                const ScanMeasurement& block = content->SlBlocks[b];
                kept += StringPrintf(" %.9g", block.Computed.MS9);
                for (int r = 1; r <= block.RecordCount; ++r)
                    kept += StringPrintf("/%.9g", block.LampReadingOf(r).CountRate[4]);
            }
            outcome.Happened.push_back(kept);
        }
        std::ifstream in(logPath);
        for (std::string line; std::getline(in, line);) outcome.LogLines.push_back(line);
        return outcome;
    }

    static void ExpectSameRuns(const RunOutcome& sequential, const RunOutcome& overlapped) {
        EXPECT_EQ(overlapped.Happened, sequential.Happened);
        EXPECT_EQ(overlapped.LogLines, sequential.LogLines);
        EXPECT_EQ(overlapped.Summary.Processed, sequential.Summary.Processed);
        EXPECT_EQ(overlapped.Summary.Failed, sequential.Summary.Failed);
        EXPECT_EQ(overlapped.Summary.Begun, sequential.Summary.Begun);
    }

    const testing_support::TemporaryDirectory directory_{"quorvane-overlap"};
    std::vector<std::string> days_;
    InstrumentConstants carried_{};
};

TEST_F(OverlappedProcessingTest, EveryKindOfFileComesOutAsInARunOfOneFileAfterAnother) {
    const std::vector<std::string> paths = MixedSelection();
    const RunOutcome sequential = Run(paths, false, true);
    ExpectSameRuns(sequential, Run(paths, true, true));
    ExpectSameRuns(Run(paths, false, false), Run(paths, true, false));  // a terminal
    EXPECT_EQ(sequential.Summary.Processed, 5);
    EXPECT_EQ(sequential.Summary.Failed, 4);
    // The file without content, the name, the results and the damaged block.
    EXPECT_EQ(sequential.LogLines.size(), 4u);
    int rows = 0;
    for (const std::string& event : sequential.Happened) rows += event.rfind("row", 0) == 0 ? 1 : 0;
    EXPECT_EQ(rows, 5);
}

TEST_F(OverlappedProcessingTest, DaysCalibratedFromTheDatabaseComeOutAsInARunOfOneFileAfterAnother) {
    // A calibration in force before the days and one from each of the last two days on, each with
    // another ozone ETC: every day is evaluated towards another next calibration.
    AllInstruments database;
    OneInstrument& instrument = database.AddInstrument(185);
    const struct {
        DateTime Start;
        double EtcStep;
        const char* IcfName;
    } calibrations[] = {{EncodeDate(2024, 1, 1), 0, "icf00124.185"},
                        {EncodeDate(2024, 3, 3), 40, "icf06324.185"},
                        {EncodeDate(2024, 3, 4), -30, "icf06424.185"}};
    for (const auto& c : calibrations) {
        InstrumentConstants calibration = carried_;
        calibration.O3ETC += c.EtcStep;
        calibration.StartingDate = c.Start;
        calibration.IcfFile = directory_.Path(c.IcfName);
        ASSERT_NO_THROW(WriteIcfFile(calibration, calibration.IcfFile.Str()));
        instrument.AddCalibration(calibration, true);
    }

    const RunOutcome sequential = Run(days_, false, false, &database);
    ExpectSameRuns(sequential, Run(days_, true, false, &database));
    EXPECT_EQ(sequential.Summary.Processed, 3);  // the third day's results fail to be written
}

}  // namespace
}  // namespace quorvane
