// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ResultLines.h"

#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <string_view>

#include "bfile/DH.h"
#include "bfile/HG.h"
#include "bfile/ScanMeasurement.h"
#include "bfile/TComment.h"
#include "common/DateTime.h"
#include "common/NumberRange.h"
#include "common/TextFormat.h"
#include "evaluation/QualityControl.h"
#include "options/Options.h"

namespace quorvane {

namespace {

constexpr const char* kDateTimePattern = "dd mm yyyy hh:nn:ss";
constexpr const char* kTimePattern = "hh:nn:ss";
// Matching is a substring search in this text, so any code that occurs in it counts, two-letter or
// not.
constexpr std::string_view kDiagnosticCodes = "hg hp re fr az ze si sr";
// Blocks at exactly 180 degrees satisfy both the <= and the >= test, so they appear in both the
// morning and the afternoon log.
constexpr double kNoon = 180;                   // degrees of azimuth
// Example: e = 0.3 and mu = 2 give q = 0.3 / 2 x 16.667 = 2.5.
constexpr double kQScale = 16.666666666666667;  // q = e / mu x kQScale

// Only kind is lowered, so wanted must be given in lower case: "SL" matches "sl", while a kind of
// a different length never matches.
bool SameKind(std::string_view kind, std::string_view wanted) {
    if (kind.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < kind.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(kind[i])) != wanted[i]) return false;
    }
    return true;
}

double UtcHours(DateTime time) {
    // The fraction of the day times 24: a time of 43000.75 gives 0.75 x 24 = 18.0 hours.
    return (time - std::floor(time)) * 24.0;
}

// Day of year, date-time text, UTC hours and day number: the first four columns of every block line.
std::string TimeColumns(const ScanMeasurement& block, const DH& header) {
    const DateTime time = block.Computed.Time;
    // The day text, the formatted date and time, the hours with three decimals, and the raw day
    // number with three decimals.
    return StringPrintf("%s %s %6.3f %10.3f", header.DayText.CStr(),
                        FormatDateTime(kDateTimePattern, time).c_str(), UtcHours(time), time);
}

std::string LampBlockLine(const ScanMeasurement& block, const DH& header) {
    const BlockSummary& s = block.Computed;
    // Ratios, MS8, MS9 and their standard deviations are printed as integers through
    // TruncatedToInt; the lamp intensity is printed with no decimals.
    return TimeColumns(block, header) +
           StringPrintf(" %d %3.0f %5d %5d %5d %5d %5d %5d %5d %5d %8.0f\n", s.FilterPosition, s.Temperature,
                        TruncatedToInt(s.Ratios[0]), TruncatedToInt(s.Ratios[1]), TruncatedToInt(s.Ratios[2]),
                        TruncatedToInt(s.Ratios[3]), TruncatedToInt(s.MS8), TruncatedToInt(s.MS9),
                        TruncatedToInt(s.MS8Std), TruncatedToInt(s.MS9Std), s.LampIntensity);
}

std::string OzoneTemperatureColumns(const ScanMeasurement& block, const Options& opt) {
    const BlockSummary& s = block.Computed;
    // The four temperature columns carry values only when temperature is calculated and the block
    // passes quality control; otherwise they are zeros in the same widths, so the column positions
    // stay the same.
    if (opt.CalculateTemperature && PassesQualityControl(block, opt, s.OzoneStd)) {
        return StringPrintf(" %6.2f %5.2f  %5.1f %5.1f", s.OzoneTemperature, s.OzoneTemperatureStd,
                            s.TemperatureRetrievalAerosol, s.TemperatureRetrievalAerosolStd);
    }
    return StringPrintf(" %6.2f %5.2f  %5.1f %5.1f", 0.0, 0.0, 0.0, 0.0);
}

std::string ObservationBlockLine(const ScanMeasurement& block, const DH& header, const Options& opt) {
    const BlockSummary& s = block.Computed;
    std::string line = TimeColumns(block, header);
    line += StringPrintf(" %7.3f %7.3f %7.3f %d %3.0f %5.1f %+5.1f %5.1f %+5.1f", s.Azimuth,
                         block.Read.FifthValue, block.Read.Mu, s.FilterPosition, s.Temperature, s.Ozone,
                         s.OzoneStd, s.SO2, s.SO2Std);
    // The aerosol column is always present and holds 0.00 when aerosol is not calculated.
    line += StringPrintf(" %5.2f", opt.CalculateAerosol ? s.AerosolOpticalDepth : 0.0);
    line += OzoneTemperatureColumns(block, opt);
    // Only fm blocks get the extra lunar-phase column, printed with %f (six decimals).
    if (SameKind(block.Kind.View(), "fm")) line += StringPrintf(" %f", s.LunarPhase);
    // One ozone column per record, from 1 to RecordCount, so the line length varies with the
    // number of records.
    for (int r = 1; r <= block.RecordCount; ++r) line += StringPrintf(" %5.2f", block.Record(r).Ozone);
    line += '\n';
    return line;
}

bool BelongsToHalfDay(double azimuth, bool morning) {
    return morning ? azimuth <= kNoon : azimuth >= kNoon;
}

// Slits 0 and 2..6: the first record's rates before any correction for lamp blocks, else the
// block's means without the filter attenuation.
std::array<double, 6> LogSlitValues(const ScanMeasurement& block) {
    static constexpr std::array<int, 6> kSlits{0, 2, 3, 4, 5, 6};
    // The first record's kind is compared exactly, in lower case, unlike SameKind; a block with no
    // records uses the computed filter-free rates.
    const bool lamp = block.RecordCount >= 1 && block.Record(1).Kind.View() == "sl";
    const auto& rates =
        lamp ? block.Record(1).UncorrectedLogCountRate : block.Computed.LogCountRateWithoutFilter;
    std::array<double, 6> values{};
    // Output position i takes slit kSlits[i], so slit 1 is skipped: values[1] holds rates[2] and
    // values[5] holds rates[6].
    for (std::size_t i = 0; i < kSlits.size(); ++i) values[i] = rates[static_cast<std::size_t>(kSlits[i])];
    return values;
}

}  // namespace

std::string BlockLine(const ScanMeasurement& block, const DH& header, const Options& opt) {
    // The lamp test comes before quality control, so sl blocks always give a line.
    if (SameKind(block.Kind.View(), "sl")) return LampBlockLine(block, header);
    if (!PassesQualityControl(block, opt, block.Computed.OzoneStd)) return {};
    return ObservationBlockLine(block, header, opt);
}

std::string LogLine(const ScanMeasurement& block, const DH& header, bool morning) {
    const BlockSummary& s = block.Computed;
    // The half-day filter runs before anything is computed, so blocks of the other half cost
    // nothing.
    if (!BelongsToHalfDay(s.Azimuth, morning)) return {};
    const std::array<double, 6> slits = LogSlitValues(block);
    const auto& rates = s.LogCountRateWithoutFilter;
    // e always uses the filter-free rates of slits 4, 5 and 6, even for lamp blocks. Example:
    // rates 1, 0, 1 give e = -0.1548 + 0.1531 = -0.0017, and with mu = 2, q = -0.0017 / 2 x 16.667
    // = -0.0142.
    const double e = -0.1548 * rates[4] + 0.0017 * rates[5] + 0.1531 * rates[6];
    const double q = e / block.Read.Mu * kQScale;
    std::string line = TimeColumns(block, header);
    line += StringPrintf(
        " %7.3f %7.3f %7.3f %7.3f %d %3.0f %6.1f %5.1f %.0f %.0f %.0f %.0f %.0f %.0f %d %d %.2f %.2f",
        s.Azimuth, block.Read.FifthValue, block.Read.Mu, s.RayleighAirMass, s.FilterPosition, s.Temperature,
        s.Ozone, s.OzoneStd, slits[0], slits[1], slits[2], slits[3], slits[4], slits[5],
        TruncatedToInt(s.MS8), TruncatedToInt(s.MS9), e, q);
    // Only kind "ls", exactly in lower case, adds the two special-weighting columns.
    if (block.Kind.View() == "ls")
        line += StringPrintf(" %7.1f %7.1f", s.SpecialWeighting, s.SpecialWeightingStd);
    line += '\n';
    return line;
}

std::string HgLine(const HG& record) {
    // The values are printed in the index order 5, 2, 3, then the calibration step, then 4 and 1.
    return StringPrintf("%9.3f %s %5.1f %5.1f %5.1f %3d %7.0f %7.4f\n", record.Time,
                        FormatDateTime(kDateTimePattern, record.Time).c_str(), record.Value[5],
                        record.Value[2], record.Value[3], record.CalibrationStep, record.Value[4],
                        record.Value[1]);
}

std::string CommentLine(const TComment& comment, const DH& header) {
    // The day number is zero-padded to three digits: day 5 prints as "005".
    return StringPrintf("%03d %4d %s %s %s\n", static_cast<int>(header.DayNumber),
                        static_cast<int>(header.Year), FormatDateTime(kTimePattern, comment.Time).c_str(),
                        comment.Code.CStr(), comment.Text.c_str());
}

bool IsDiagnosticComment(const TComment& comment) {
    // The empty check is needed because find of an empty string_view returns 0, which would count
    // every empty code as diagnostic.
    return !comment.Code.Empty() && kDiagnosticCodes.find(comment.Code.View()) != std::string_view::npos;
}

}  // namespace quorvane
