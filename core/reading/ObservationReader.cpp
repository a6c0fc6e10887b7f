// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/ObservationReader.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "bfile/BlockSummary.h"
#include "bfile/FieldText.h"
#include "bfile/Scans.h"
#include "common/InputStream.h"
#include "common/NumberRange.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

// Records are limited to filter positions 0..320 and minutes 0..1450; the filter position divided
// by 64 picks the UseND option slot, so 0..320 give slots 0..5.
constexpr std::size_t kWordCapacity = 32;
constexpr int kHighestFilterPosition = 320;
constexpr double kHighestMinutes = 1450;

// Reads a word and lowers it; an empty word at the end of the stream.
std::string_view ScanLowerWord(InputStream& stream, char (&word)[kWordCapacity]) {
    // Cleared first so that, when ScanWord writes nothing, the caller still gets an empty word
    // rather than whatever the buffer held.
    word[0] = '\0';
    stream.ScanWord(word, kWordCapacity);
    const std::size_t length = std::strlen(word);
    LowerInPlace(word, length);
    return {word, length};
}

// Stops at the first value that does not scan; the values before it are already stored and those
// after it are left unchanged.
bool ScanReals(InputStream& stream, double* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!stream.ScanReal(values[i])) return false;
    }
    return true;
}

}  // namespace

bool ReadObservation(Scans& record, InputStream& stream, RunContext& run) {
    char kind[kWordCapacity];
    const std::string_view kindText = ScanLowerWord(stream, kind);
    // An sc record carries two extra integers after its kind; the second is only read when the
    // first scans.
    if (kindText == "sc") {
        int ignored = 0;
        if (stream.ScanInt(ignored)) stream.ScanInt(ignored);
    }
    char marker[kWordCapacity];
    const std::string_view markerText = ScanLowerWord(stream, marker);
    // Each field starts from the record's previous value and the chain of scans stops at the first
    // failure, so a field that does not scan keeps its old value. All five are written back before
    // the range checks, so a rejected record still has them updated.
    int filter = record.FilterPosition;
    double minutes = record.Minutes;
    int first = record.FirstSlit;
    int last = record.LastSlit;
    int cycles = record.Cycles;
    if (stream.ScanInt(filter) && stream.ScanReal(minutes) && stream.ScanInt(first) && stream.ScanInt(last))
        stream.ScanInt(cycles);
    record.FilterPosition = filter;
    record.Minutes = minutes;
    record.FirstSlit = first;
    record.LastSlit = last;
    record.Cycles = cycles;

    if (filter < 0 || filter > kHighestFilterPosition) return false;
    // Written as a negated range so that a NaN minutes value is rejected too.
    if (!(minutes >= 0 && minutes <= kHighestMinutes)) return false;
    if (first < 0 || first > 7) return false;
    if (last < first || last < 0 || last > 7) return false;
    if (markerText != "a") return false;
    // For example, filter 192 gives slot 3; a record whose slot is switched off is rejected.
    if (!run.Opt.UseND[static_cast<std::size_t>(filter / 64)]) return false;
    // The kind is only stored once every check has passed.
    record.Kind = kindText;

    // Only slits first..last are read; counts of the other slits, and of a slit whose value does
    // not scan, keep their previous values.
    for (int slit = first; slit <= last; ++slit) {
        double count = record.Counts[static_cast<std::size_t>(slit)];
        stream.ScanReal(count);
        record.Counts[static_cast<std::size_t>(slit)] = TruncatedToInt(count);
    }

    // The counter cycles -1, 0, 1, 2, 3 and is then reset to -1. The record on which it reaches 0
    // ends after its counts, with no "rat" section, so one fz/fl record in every four has no
    // ratios.
    if (kindText == "fz" || kindText == "fl") {
        ++run.FzFlRecordCounter;
        if (run.FzFlRecordCounter == 0) return true;
        if (run.FzFlRecordCounter >= 3) run.FzFlRecordCounter = -1;
    }

    char ratioMarker[kWordCapacity];
    if (ScanLowerWord(stream, ratioMarker) != "rat") return false;
    // The result is ignored: the record reads even when fewer than four ratios scan, and the
    // unscanned ratios keep their old values.
    ScanReals(stream, record.Ratios.data(), 4);
    return true;
}

// The buffer is zeroed and strncpy copies at most 31 characters, so the lowered name is always
// terminated. The month is the name's offset in the joined table: "jun" is found at 15, position
// 16, 16 / 3 = 5, plus 1 gives 6; "dec" is found at 33, giving 12. An empty or absent name gives
// position 0 and so month 1.
int MonthOfName(const char* name) {
    static constexpr std::string_view kMonths = "janfebmaraprmayjunjulaugsepoctnovdec";
    char lowered[kWordCapacity] = {};
    std::strncpy(lowered, name, kWordCapacity - 1);
    LowerInPlace(lowered, std::strlen(lowered));
    if (lowered[0] == '\0') return 1;
    const std::size_t found = kMonths.find(lowered);
    const std::size_t position = found == std::string_view::npos ? 0 : found + 1;  // 1-based, 0: absent
    return static_cast<int>(position / 3) + 1;
}

bool ReadSummaryLine(BlockSummary& summary, InputStream& stream) {
    char word[kWordCapacity];
    if (ScanLowerWord(stream, word) != "summary") return false;

    std::string text;
    if (!stream.ScanWord(text)) return false;
    summary.FirstText = text;
    if (!stream.ScanWord(text)) return false;
    summary.MonthText = text;
    if (!stream.ScanWord(text)) return false;
    // Only the first two characters of the day word are kept.
    summary.DayText = std::string_view(text).substr(0, 2);
    if (!stream.ScanWord(text)) return false;
    summary.YearText = text;
    if (!stream.ScanReal(summary.FifthValue) || !stream.ScanReal(summary.Mu) || !stream.ScanReal(summary.Temperature))
        return false;
    // An empty kind word means the stream ended before the kind.
    if (ScanLowerWord(stream, word).empty()) return false;
    summary.KindText = std::string_view(word);
    if (!stream.ScanInt(summary.FilterPosition)) return false;

    // Means, then standard deviations, each: R1..R4, MS8, MS9, SO2, ozone.
    double values[16];
    double* const targets[16] = {&summary.Ratios[0],    &summary.Ratios[1],    &summary.Ratios[2],
                                 &summary.Ratios[3],    &summary.MS8,          &summary.MS9,
                                 &summary.SO2,          &summary.Ozone,        &summary.RatiosStd[0],
                                 &summary.RatiosStd[1], &summary.RatiosStd[2], &summary.RatiosStd[3],
                                 &summary.MS8Std,       &summary.MS9Std,       &summary.SO2Std,
                                 &summary.OzoneStd};
    // Stops at the first value that does not scan; each target is only overwritten by a value that
    // scanned, so the remaining means and deviations keep their previous values. The line reads
    // whatever number of these 16 values scans.
    for (int i = 0; i < 16; ++i) {
        values[i] = *targets[i];
        if (!stream.ScanReal(values[i])) break;
        *targets[i] = values[i];
    }
    // Copies the mean ozone, whether it was just read or kept from before.
    summary.UncorrectedOzone = summary.Ozone;
    return true;
}

}  // namespace quorvane
