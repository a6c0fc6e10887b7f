// SPDX-License-Identifier: GPL-3.0-or-later
// A B-file read from memory and processed as the Process command does with recalculation on:
// every block evaluated with the constants the file carries, the day's statistics, the SL
// correction, and the lines of the result files, the daily average files and the results table
// (formatted in memory, nothing is written). The input's first byte chooses the options that lead
// the evaluation along other paths; the rest is the B-file.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "app/TableRow.h"
#include "bfile/BFileContent.h"
#include "common/InputStream.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "output/DailyAverageLines.h"
#include "output/ResultLines.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

void ChooseOptions(Options& opt, std::uint8_t bits) {
    opt.Recalculate = true;
    opt.SameOutputDirectory = true;
    opt.ApplySL = (bits & 0x01) != 0;
    opt.CalculateAerosol = (bits & 0x02) != 0;
    opt.CalculateTemperature = (bits & 0x04) != 0;
    opt.LimitTE = (bits & 0x08) != 0;
    opt.ZeroSO2 = (bits & 0x10) != 0;
    opt.UseO3FromBfile = (bits & 0x20) != 0;
    opt.InterpolCal = (bits & 0x40) != 0;
    opt.ReadDSOnly = (bits & 0x80) != 0;
}

// The result files' lines, made and dropped: their formatting runs over every value the
// evaluation left, without touching the disk.
class LinesInMemory : public ProcessingSteps {
public:
    void WriteResultFiles(BFileContent& content, RunContext& run) override {
        const DH* header = content.HeaderInForce();
        if (header == nullptr) return;
        for (const BFileContent::BlockList* blocks :
             {&content.DsBlocks, &content.ZsBlocks, &content.SlBlocks, &content.FmBlocks, &content.FzBlocks,
              &content.DbBlocks, &content.FlBlocks, &content.LsBlocks}) {
            for (int i = 1; i <= blocks->Count(); ++i) {
                const ScanMeasurement& block = (*blocks)[i];
                Keep(BlockLine(block, *header, run.Opt));
                Keep(LogLine(block, *header, true));
                Keep(LogLine(block, *header, false));
            }
        }
        for (int i = 1; i <= content.HgCount(); ++i) Keep(HgLine(content.HgRecords[i]));
        for (int i = 1; i <= content.CoCount(); ++i) Keep(CommentLine(content.Comments[i], *header));
        Keep(OzoneAverageLine(content, *header, false));
        Keep(MoonAverageLine(content, *header, true));
        Keep(EtcLine(content, *header));
        Keep(LampAverageLine(content, *header));
        Keep(MercuryLampAverageLine(content, *header));
    }
    void AddTableRow(const BFileContent& content, RunContext&) override {
        Keep(TableRow::Of(content).TabSeparated());
    }
    void TransferCalibration(ProcessedFiles&, RunContext&) override {}

    std::size_t Characters = 0;

private:
    void Keep(const std::string& line) { Characters += line.size(); }
};

}  // namespace
}  // namespace quorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    if (size == 0) return 0;
    Options options;
    ChooseOptions(options, data[0]);
    SilentUserInterface ui;
    RunContext run(options, ui);
    run.WarningsEnabled = true;
    ProcessedFiles files;
    const ErrorLog log("/dev/null");
    LinesInMemory steps;
    ProcessingDriver driver(run, files, log, steps);
    BFileContent content("/nonexistent/B17019.033", 1);
    InputStream stream(data + 1, size - 1, content.FileName);
    try {
        ReadBFile(content, run, stream);
        driver.ProcessReadFile(content);
    } catch (const std::exception&) {
        // A file the driver logs as failed (a day that is no date, a file without B-file content).
    }
    return 0;
}
