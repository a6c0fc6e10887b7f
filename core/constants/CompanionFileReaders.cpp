// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CompanionFileReaders.h"

#include <array>
#include <string>

namespace quorvane {

namespace {

// If the third number of the file is above 1.0, rows hold two numbers, and that third number is
// the first coefficient of slit 2.
constexpr double kTwoCoefficientMarker = 1.0;  // a third number above it starts the slit-2 row
constexpr double kSlitOneHalfWidth = 7.0;
constexpr std::size_t kMaxEtcWord = 100;      // at most 99 characters

using Row = std::array<double, 7>;

// Reads `count` coefficients into slots first..first+count-1 of a row.
bool ReadCoefficients(ValueSource& values, Row& row, int first, int count) {
    // Stops at the first number that fails to convert; slots read before it keep their new values.
    for (int slot = first; slot < first + count; ++slot) {
        if (!values.Real(row[slot])) return false;
    }
    return true;
}

// Example: coefficients 10 and 0.01 at step 200 give a width of 10 + 2 = 12, so the half width is
// 6.
double HalfWidthAt(const Row& row, double step, bool quadratic) {
    double width = row[1] + row[2] * step;
    if (quadratic) width += row[3] * step * step;
    return 0.5 * width;
}

bool SkipNumbers(ValueSource& values, int count) {
    double ignored = 0;
    for (int k = 0; k < count; ++k) {
        if (!values.Real(ignored)) return false;
    }
    return true;
}

}  // namespace

bool ReadSlitWidths(InstrumentConstants& record, InputStream& stream) {
    StreamValues values(stream);
    return ReadSlitWidths(record, values);
}

bool ReadSlitWidths(InstrumentConstants& record, ValueSource& values) {
    auto& widths = record.SlitWidth;
    const double step = DispersionStep(record);
    widths[2][1] = -1.0;
    bool threePerRow = true;

    if (!ReadCoefficients(values, widths[1], 1, 3)) return false;
    // Two-per-row layout: the third number moves to slit 2's first slot, and slit 1's quadratic
    // term is zeroed.
    if (widths[1][3] > kTwoCoefficientMarker) {
        widths[2][1] = widths[1][3];
        widths[1][3] = 0;
        threePerRow = false;
    }
    const int perRow = threePerRow ? 3 : 2;
    // Slit 1 always uses the quadratic form; in the two-per-row layout its quadratic term is 0, so
    // the result matches the linear form.
    record.HalfWidth[2] = HalfWidthAt(widths[1], step, true);

    for (int slit = 2; slit <= 5; ++slit) {
        const bool firstPlaced = slit == 2 && !threePerRow;
        const int first = firstPlaced ? 2 : 1;
        // In the two-per-row layout, slit 2 reads only slot 2, because slot 1 already holds the
        // moved number; every other row reads perRow numbers from slot 1.
        if (!ReadCoefficients(values, widths[slit], first, perRow - (first - 1))) return false;
        record.HalfWidth[slit + 1] = HalfWidthAt(widths[slit], step, threePerRow);
    }
    record.HalfWidth[1] = kSlitOneHalfWidth;

    for (int slit = 1; slit <= 5; ++slit) {
        if (!ReadCoefficients(values, record.SlitWidth2[slit], 1, perRow)) return false;
    }
    if (!ReadCoefficients(values, widths[0], 1, perRow)) return false;
    return ReadCoefficients(values, record.SlitWidth2[0], 1, perRow);
}

bool ReadEtc(InstrumentConstants& record, InputStream& stream) {
    StreamValues values(stream);
    return ReadEtc(record, values);
}

bool ReadEtc(InstrumentConstants& record, ValueSource& values) {
    // Cleared first, so a file without the extended part leaves these rows at zero.
    for (int i = 2; i <= 6; ++i) record.NdAbsETC[i].fill(0);
    // Each early return keeps what was read so far and still reports success.
    if (!values.Int(record.AbsETC[0])) return true;
    for (int i = 2; i <= 6; ++i) {
        if (!values.Int(record.AbsETC[i])) return true;
    }
    std::string word;
    if (!values.OptionalWord(word)) return true;
    // Only the first 99 characters of the word are searched for "extended".
    if (word.substr(0, kMaxEtcWord - 1).find("extended") == std::string::npos) return true;
    for (int i = 2; i <= 6; ++i) {
        for (auto& value : record.NdAbsETC[i]) {
            if (!values.Int(value)) return true;
        }
    }
    return true;
}

bool ReadActualAF(InstrumentConstants& record, InputStream& stream) {
    StreamValues values(stream);
    return ReadActualAF(record, values);
}

bool ReadActualAF(InstrumentConstants& record, ValueSource& values) {
    if (!SkipNumbers(values, 2)) return true;
    for (auto& filter : record.NdFilter) {
        if (!SkipNumbers(values, 3)) return true;
        for (int j = 1; j <= 6; ++j) {
            // The second number of each pair is skipped.
            if (!values.Real(filter.NdAtten[j]) || !SkipNumbers(values, 1)) return true;
        }
    }
    return true;
}

}  // namespace quorvane
