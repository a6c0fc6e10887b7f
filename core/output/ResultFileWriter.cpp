// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ResultFileWriter.h"

#include "bfile/BFileContent.h"
#include "bfile/DH.h"
#include "common/TextFormat.h"
#include "options/Options.h"
#include "output/DailyAverageWriter.h"
#include "output/ResultFile.h"
#include "output/ResultFileNames.h"
#include "output/ResultLines.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

// The loop runs from kFirstTcSlit to kLastTcSlit inclusive, so the line always carries five
// coefficients, each printed as " %8.4f", and TC is indexed by the slit number itself, so slit 2
// reads TC[2].
constexpr int kFirstTcSlit = 2;
constexpr int kLastTcSlit = 6;

// "tc:" and the temperature coefficients of slits 2 to 6 of the constants shown for the day.
std::string TemperatureCoefficientLine(const BFileContent& content) {
    std::string line = "tc:";
    const InstrumentConstants& constants = content.DayConstants();
    for (int slit = kFirstTcSlit; slit <= kLastTcSlit; ++slit)
        line += StringPrintf(" %8.4f", constants.TC[static_cast<std::size_t>(slit)]);
    return line + "\n";
}

}  // namespace

// Without a day header in force nothing is opened or written; otherwise the per-kind files and
// logs are written first, then the daily average files, both from the same names.
void WriteResultFiles(const BFileContent& content, RunContext& run) {
    const DH* header = content.HeaderInForce();
    if (header == nullptr) return;
    const ResultFileNames names(content, run.Opt);
    // The writer is a temporary that keeps references to content, header, names and run, which all
    // outlive this statement.
    ResultFileWriter(content, *header, names, run).WriteAll();
    DailyAverageWriter(content, *header, names, run).WriteAll();
}

ResultFileWriter::ResultFileWriter(const BFileContent& content, const DH& header,
                                   const ResultFileNames& names, RunContext& run)
    : content_(content), header_(header), names_(names), run_(run) {}

// Each option flag switches one group of files on; the order of the steps is the order in which
// the files are written. Only ds, db, fm and fz block files get the weighting letter; zs does not.
void ResultFileWriter::WriteAll() {
    const Options& opt = run_.Opt;
    if (opt.SaveDsGraphFile) WriteBlockFile("ds-graph", "ds", true, content_.DsBlocks);
    if (opt.db) WriteBlockFile("db-graph", "db", true, content_.DbBlocks);
    if (opt.SaveFmGraphFile) WriteBlockFile("fm-graph", "fm", true, content_.FmBlocks);
    if (opt.fz) WriteBlockFile("fz-graph", "fz", true, content_.FzBlocks);
    if (opt.DhSum) TouchDayHeaderFile();
    if (opt.SaveZsGraphFile) WriteBlockFile("zs-graph", "zs", false, content_.ZsBlocks);
    if (opt.SaveCoGraphFile) WriteCommentFiles();
    if (opt.SaveSLGraphFile) WriteLampFiles();
    if (opt.SaveHGGraphFile) WriteMercuryLampFile();
    // Direct-sun blocks feed the logs_am_/logs_pm_ pair; the blocks of LsBlocks feed the
    // ls_am_/ls_pm_ pair.
    if (opt.Logs) WriteLogPair("logs_am_", "logs_pm_", content_.DsBlocks);
    if (opt.LS) WriteLogPair("ls_am_", "ls_pm_", content_.LsBlocks);
}

void ResultFileWriter::WriteBlockLine(const ScanMeasurement& block, ResultFile& file) const {
    file.Write(BlockLine(block, header_, run_.Opt));
}

void ResultFileWriter::WriteLogLine(const ScanMeasurement& block, ResultFile& file, bool morning) const {
    file.Write(LogLine(block, header_, morning));
}

void ResultFileWriter::WriteHgLine(const HG& record, ResultFile& file) const {
    file.Write(HgLine(record));
}

void ResultFileWriter::WriteCommentLine(const TComment& record, ResultFile& measurementsFile,
                                        ResultFile& diagnosticsFile) const {
    // Codes found in the diagnostic list go to the diagnostics file; every other code, an empty
    // one included, goes to the measurements file.
    ResultFile& file = IsDiagnosticComment(record) ? diagnosticsFile : measurementsFile;
    file.Write(CommentLine(record, header_));
}

void ResultFileWriter::WriteBlockFile(const char* appendStem, const char* shortStem, bool weighted,
                                      const BlockList& blocks) const {
    ResultFile file(names_.PerKind(appendStem, shortStem, weighted), names_.PerKindMode(), run_.Ui);
    // The block list is indexed from 1 to Count(); a non-sl block that fails quality control gives
    // an empty line and so adds no text.
    for (int b = 1; b <= blocks.Count(); ++b) WriteBlockLine(blocks[b], file);
}

// Creates the day-header file when it does not exist; nothing is written into it.
void ResultFileWriter::TouchDayHeaderFile() const {
    // Opened in "a" mode so an existing file keeps its contents; the object goes out of scope at
    // once, having written nothing.
    ResultFile file(names_.ByInstrument("dh-graph."), "a", run_.Ui);
}

void ResultFileWriter::WriteCommentFiles() const {
    // Both files are opened before the loop so that each comment is routed in a single pass over
    // the list.
    ResultFile measurements(names_.PerKind("co-meas", "com", false), names_.PerKindMode(), run_.Ui);
    ResultFile diagnostics(names_.PerKind("co-diag", "cod", false), names_.PerKindMode(), run_.Ui);
    for (int c = 1; c <= content_.CoCount(); ++c)
        WriteCommentLine(content_.Comments[c], measurements, diagnostics);
}

void ResultFileWriter::WriteLampFiles() const {
    {
        // The inner scope ends the sl-graph file before WriteLampLog opens sl_logs.
        ResultFile file(names_.PerKind("sl-graph", "sl", true), names_.PerKindMode(), run_.Ui);
        // The tc line comes before the lamp blocks, so under Append each B-file adds its own tc
        // line ahead of its blocks.
        file.Write(TemperatureCoefficientLine(content_));
        for (int b = 1; b <= content_.SlCount(); ++b) WriteBlockLine(content_.SlBlocks[b], file);
    }
    WriteLampLog();
}

void ResultFileWriter::WriteLampLog() const {
    // sl_logs is named by instrument and opened in "a" mode whatever the mode, so every B-file
    // appends its morning lines and then its afternoon lines.
    ResultFile file(names_.ByInstrument("sl_logs."), "a", run_.Ui);
    WriteLogPass(content_.SlBlocks, file, true);
    WriteLogPass(content_.SlBlocks, file, false);
}

void ResultFileWriter::WriteMercuryLampFile() const {
    ResultFile file(names_.PerKind("hg-graph", "hg", false), names_.PerKindMode(), run_.Ui);
    for (int r = 1; r <= content_.HgCount(); ++r) WriteHgLine(content_.HgRecords[r], file);
}

void ResultFileWriter::WriteLogPair(const char* morningStem, const char* afternoonStem,
                                    const BlockList& blocks) const {
    {
        // The morning file is ended before the afternoon file is opened; both are opened with "w"
        // and so are replaced for each B-file.
        ResultFile morning(names_.ByBFile(morningStem), "w", run_.Ui);
        WriteLogPass(blocks, morning, true);
    }
    ResultFile afternoon(names_.ByBFile(afternoonStem), "w", run_.Ui);
    WriteLogPass(blocks, afternoon, false);
}

void ResultFileWriter::WriteLogPass(const BlockList& blocks, ResultFile& file, bool morning) const {
    // LogLine returns an empty string for blocks of the other half of the day, so each pass writes
    // only its own half.
    for (int b = 1; b <= blocks.Count(); ++b) WriteLogLine(blocks[b], file, morning);
}

}  // namespace quorvane
