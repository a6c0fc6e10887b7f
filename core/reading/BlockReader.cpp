// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/BlockReader.h"

#include <string>
#include <utility>

#include "bfile/DH.h"
#include "bfile/FieldText.h"
#include "bfile/ScanMeasurement.h"
#include "bfile/TComment.h"
#include "common/InputStream.h"
#include "evaluation/BlockEvaluation.h"
#include "options/Options.h"
#include "reading/ObservationReader.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

constexpr double kLimitedTemperature = 10;
constexpr std::size_t kWordCapacity = 32;

// The next word of the stream, lowered, without reading it.
std::string NextWord(InputStream& stream) {
    const InputStream::Place here = stream.Here();
    char word[kWordCapacity] = {};
    stream.ScanWord(word, kWordCapacity);
    stream.GoBackTo(here);
    std::string lowered(word);
    LowerInPlace(lowered.data(), lowered.size());
    return lowered;
}

void Fail(BlockProblem* problem, std::string reason, int recordsRead) {
    if (problem == nullptr) return;
    problem->Reason = std::move(reason);
    problem->RecordsRead = recordsRead;
}

// The date of a summary line whose year has two digits (65..99: 1965..1999, else 2000 on); false
// when it is no date.
bool DateOfSummary(int year, int month, int day, DateTime& date) {
    constexpr int kLastYear = 9999;
    if (year < 1 - 2000 || year > kLastYear - 2000) return false;
    return TryEncodeDate(year > 64 ? year + 1900 : year + 2000, month, day, date);
}

std::string Of(int count, int total) {
    return std::to_string(count) + " of " + std::to_string(total);
}

// Passes over the line of the next word.
void SkipLine(InputStream& stream) {
    stream.SkipWhitespace();
    stream.SkipRestOfLine();
}

// Passes over the rest of a damaged block: the line of the next word, the lines of the block's
// kind that follow, and the summary line after them.
void PassOverRestOfBlock(InputStream& stream, const std::string& kind) {
    SkipLine(stream);
    while (!stream.AtEnd() && NextWord(stream) == kind) SkipLine(stream);
    if (NextWord(stream) == "summary") SkipLine(stream);
}

// Reads the block's records, which are of the given kind. When one fails, the stream goes back to
// where that record began. A record of the block's kind there is a damaged record: the block is
// passed over up to and including its summary line. A summary line there ends a block the
// instrument cut short: the summary line is passed over with it. Anything else (a comment, a
// record of another kind) is given back, to be read as what it is.
bool ReadRecords(ScanMeasurement& block, InputStream& stream, RunContext& run, const std::string& kind,
                 BlockProblem* problem) {
    for (int i = 1; i <= block.RecordCount; ++i) {
        const InputStream::Place start = stream.Here();
        if (ReadObservation(block.Record(i), stream, run)) continue;
        stream.GoBackTo(start);
        const std::string word = NextWord(stream);
        if (word == kind) {
            PassOverRestOfBlock(stream, kind);
            Fail(problem,
                 i == 1 ? "its first record does not read"
                        : "record " + Of(i, block.RecordCount) + " does not read",
                 i - 1);
        } else {
            if (word == "summary") SkipLine(stream);
            Fail(problem, "cut short after " + Of(i - 1, block.RecordCount) + " records", i - 1);
            if (problem != nullptr) problem->CutShort = true;
        }
        return false;
    }
    return true;
}

// The summary line that closes the block; on a failure as for the records: a damaged summary line
// is passed over, surplus records of the block with the summary after them too, anything else is
// given back.
bool ReadBlockSummary(ScanMeasurement& block, InputStream& stream, const std::string& kind,
                      BlockProblem* problem) {
    const InputStream::Place start = stream.Here();
    if (ReadSummaryLine(block.Read, stream)) return true;
    stream.GoBackTo(start);
    const std::string word = NextWord(stream);
    const std::string records = std::to_string(block.RecordCount) + " records";
    if (word == "summary") {
        SkipLine(stream);
        Fail(problem, "its summary line does not read", block.RecordCount);
    } else if (word == kind) {
        PassOverRestOfBlock(stream, kind);
        Fail(problem, "more than its " + records + " before its summary line", block.RecordCount);
    } else {
        Fail(problem, "no summary line after its " + records, block.RecordCount);
    }
    return false;
}

// Block minutes and date-time from the middle record; every record's observation time.
void DateRecords(ScanMeasurement& block, DateTime date) {
    block.Read.Minutes = block.Record((block.RecordCount + 1) / 2).Minutes;
    block.Read.Time = date + block.Read.Minutes / 1440.0;
    for (int i = 1; i <= block.RecordCount; ++i) {
        Scans& record = block.Record(i);
        record.ObservationTime = date + record.Minutes / 1440.0;
    }
}

void SetTemperature(ScanMeasurement& block, double temperature) {
    for (int i = 1; i <= block.RecordCount; ++i) block.Record(i).Temperature = temperature;
}

}  // namespace

bool ReadSummaryBlock(ScanMeasurement& block, InputStream& stream, RunContext& run, BlockProblem* problem,
                      EvaluationWhileReading evaluation) {
    if (block.RecordCount <= 0) return false;
    const std::string kind = NextWord(stream);  // the keyword the reader pushed back
    if (!ReadRecords(block, stream, run, kind, problem)) return false;
    if (!ReadBlockSummary(block, stream, kind, problem)) return false;
    block.Kind = block.Read.KindText.View();

    const bool recalculated = run.Opt.Recalculate;
    if (block.Kind == "sl" && !recalculated) ComputeLampIntensityFromSummary(block, run);
    if (block.Kind == "sl") {
        for (int i = 1; i <= block.RecordCount; ++i) block.Record(i).ApplyCorrections = false;
    }

    int year = 0;
    int day = 0;
    const int month = MonthOfName(block.Read.MonthText.CStr());
    DateTime date = 0;
    if (!ParseInteger(block.Read.YearText.View(), year) || !ParseInteger(block.Read.DayText.View(), day) ||
        !DateOfSummary(year, month, day, date)) {
        Fail(problem, "the date of its summary line is no date", block.RecordCount);
        return false;
    }
    year = year > 64 ? year + 1900 : year + 2000;
    block.Year = static_cast<short>(year);
    block.Month = static_cast<short>(month);
    block.Day = static_cast<short>(day);

    double temperature = block.Read.Temperature;
    if (temperature >= kLimitedTemperature && run.Opt.LimitTE && block.Header != nullptr)
        temperature = block.Header->LampTemperature;
    SetTemperature(block, temperature);

    DateRecords(block, date);
    block.Computed = block.Read;
    if (recalculated && run.ConstantsReady) {
        if (evaluation == EvaluationWhileReading::Whole)
            EvaluateBlock(block, run);
        else
            EvaluateBlockDayValues(block, run);
    }
    return true;
}

bool ReadSunScanBlock(ScanMeasurement& block, InputStream& stream, RunContext& run, BlockProblem* problem) {
    if (!run.Opt.Recalculate) return false;
    if (block.RecordCount <= 0) {
        Fail(problem, "its start comment gives no steps", 0);
        return false;
    }
    if (!ReadRecords(block, stream, run, "sc", problem)) return false;
    const InputStream::Place end = stream.Here();
    stream.ReadField();  // the end of the last record's line
    stream.ReadField();  // the "co" keyword of the closing comment
    TComment closing;
    closing.Header = block.Header;
    if (!ReadComment(closing, stream) || closing.Code.View() != "sc" || closing.Word(1) != "end") {
        stream.GoBackTo(end);
        Fail(problem,
             "no closing sc: end comment after its " + std::to_string(block.RecordCount) + " records",
             block.RecordCount);
        return false;
    }

    int temperature = 0;
    if (!ParseInteger(closing.Word(2), temperature)) {
        Fail(problem, "the temperature of its closing comment is no number", block.RecordCount);
        return false;
    }
    SetTemperature(block, temperature);
    const int year = block.Year > 64 ? block.Year + 1900 : block.Year + 2000;
    DateTime date = 0;
    if (!TryEncodeDate(year, block.Month, block.Day, date)) {
        Fail(problem, "its start comment holds no date", block.RecordCount);
        return false;
    }

    DateRecords(block, date);
    block.Computed = block.Read;
    EvaluateBlock(block, run);
    AnalyseSunScan(block, run);
    return true;
}

}  // namespace quorvane
