// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CompanionFileReaders.h"

#include <array>
#include <string>

namespace quorvane {

namespace {

constexpr double kTwoCoefficientMarker = 1.0;  // a third number above it starts the slit-2 row
constexpr double kSlitOneHalfWidth = 7.0;
constexpr std::size_t kMaxEtcWord = 100;      // at most 99 characters

using Row = std::array<double, 7>;

// Reads `count` coefficients into slots first..first+count-1 of a row.
bool ReadCoefficients(InputStream& stream, Row& row, int first, int count) {
    for (int slot = first; slot < first + count; ++slot) {
        if (!stream.ScanReal(row[slot])) return false;
    }
    return true;
}

double HalfWidthAt(const Row& row, double step, bool quadratic) {
    double width = row[1] + row[2] * step;
    if (quadratic) width += row[3] * step * step;
    return 0.5 * width;
}

bool SkipNumbers(InputStream& stream, int count) {
    double ignored = 0;
    for (int k = 0; k < count; ++k) {
        if (!stream.ScanReal(ignored)) return false;
    }
    return true;
}

}  // namespace

bool ReadSlitWidths(InstrumentConstants& record, InputStream& stream) {
    auto& widths = record.SlitWidth;
    const double step = DispersionStep(record);
    widths[2][1] = -1.0;
    bool threePerRow = true;

    if (!ReadCoefficients(stream, widths[1], 1, 3)) return false;
    if (widths[1][3] > kTwoCoefficientMarker) {
        widths[2][1] = widths[1][3];
        widths[1][3] = 0;
        threePerRow = false;
    }
    const int perRow = threePerRow ? 3 : 2;
    record.HalfWidth[2] = HalfWidthAt(widths[1], step, true);

    for (int slit = 2; slit <= 5; ++slit) {
        const bool firstPlaced = slit == 2 && !threePerRow;
        const int first = firstPlaced ? 2 : 1;
        if (!ReadCoefficients(stream, widths[slit], first, perRow - (first - 1))) return false;
        record.HalfWidth[slit + 1] = HalfWidthAt(widths[slit], step, threePerRow);
    }
    record.HalfWidth[1] = kSlitOneHalfWidth;

    for (int slit = 1; slit <= 5; ++slit) {
        if (!ReadCoefficients(stream, record.SlitWidth2[slit], 1, perRow)) return false;
    }
    if (!ReadCoefficients(stream, widths[0], 1, perRow)) return false;
    return ReadCoefficients(stream, record.SlitWidth2[0], 1, perRow);
}

bool ReadEtc(InstrumentConstants& record, InputStream& stream) {
    for (int i = 2; i <= 6; ++i) record.NdAbsETC[i].fill(0);
    if (!stream.ScanInt(record.AbsETC[0])) return true;
    for (int i = 2; i <= 6; ++i) {
        if (!stream.ScanInt(record.AbsETC[i])) return true;
    }
    std::array<char, kMaxEtcWord> word{};
    if (!stream.ScanWord(word.data(), word.size())) return true;
    if (std::string(word.data()).find("extended") == std::string::npos) return true;
    for (int i = 2; i <= 6; ++i) {
        for (auto& value : record.NdAbsETC[i]) {
            if (!stream.ScanInt(value)) return true;
        }
    }
    return true;
}

bool ReadActualAF(InstrumentConstants& record, InputStream& stream) {
    if (!SkipNumbers(stream, 2)) return true;
    for (auto& filter : record.NdFilter) {
        if (!SkipNumbers(stream, 3)) return true;
        for (int j = 1; j <= 6; ++j) {
            if (!stream.ScanReal(filter.NdAtten[j]) || !SkipNumbers(stream, 1)) return true;
        }
    }
    return true;
}

}  // namespace quorvane
