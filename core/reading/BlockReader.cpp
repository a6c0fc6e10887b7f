#include "reading/BlockReader.h"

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

bool ReadRecords(ScanMeasurement& block, InputStream& stream, RunContext& run) {
    for (int i = 1; i <= block.RecordCount; ++i) {
        if (!ReadObservation(block.Record(i), stream, run)) return false;
    }
    return true;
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

bool ReadSummaryBlock(ScanMeasurement& block, InputStream& stream, RunContext& run) {
    if (block.RecordCount <= 0) return false;
    if (!ReadRecords(block, stream, run)) return false;
    if (!ReadSummaryLine(block.Read, stream)) return false;
    block.Kind = block.Read.KindText.View();

    const bool recalculated = run.Opt.Recalculate;
    if (block.Kind == "sl" && !recalculated) ComputeLampIntensityFromSummary(block, run);
    if (block.Kind == "sl") {
        for (int i = 1; i <= block.RecordCount; ++i) block.Record(i).ApplyCorrections = false;
    }

    int year = 0;
    int day = 0;
    if (!ParseInteger(block.Read.YearText.View(), year) || !ParseInteger(block.Read.DayText.View(), day))
        return false;
    year = year > 64 ? year + 1900 : year + 2000;
    const int month = MonthOfName(block.Read.MonthText.CStr());
    DateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) return false;
    block.Year = static_cast<short>(year);
    block.Month = static_cast<short>(month);
    block.Day = static_cast<short>(day);

    double temperature = block.Read.Temperature;
    if (temperature >= kLimitedTemperature && run.Opt.LimitTE && block.Header != nullptr)
        temperature = block.Header->LampTemperature;
    SetTemperature(block, temperature);

    DateRecords(block, date);
    block.Computed = block.Read;
    if (recalculated && run.ConstantsReady) EvaluateBlock(block, run);
    return true;
}

bool ReadSunScanBlock(ScanMeasurement& block, InputStream& stream, RunContext& run) {
    if (!run.Opt.Recalculate || block.RecordCount <= 0) return false;
    if (!ReadRecords(block, stream, run)) return false;
    stream.ReadField();  // the end of the last record's line
    stream.ReadField();  // the "co" keyword of the closing comment
    TComment closing;
    closing.Header = block.Header;
    if (!ReadComment(closing, stream)) return false;
    if (closing.Code.View() != "sc" || closing.Word(1) != "end") return false;

    int temperature = 0;
    if (!ParseInteger(closing.Word(2), temperature)) return false;
    SetTemperature(block, temperature);
    const int year = block.Year > 64 ? block.Year + 1900 : block.Year + 2000;
    DateTime date = 0;
    if (!TryEncodeDate(year, block.Month, block.Day, date)) return false;

    DateRecords(block, date);
    block.Computed = block.Read;
    EvaluateBlock(block, run);
    AnalyseSunScan(block, run);
    return true;
}

}  // namespace quorvane
