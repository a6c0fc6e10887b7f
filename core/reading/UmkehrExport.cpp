// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/UmkehrExport.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <string_view>

#include "common/FileWrites.h"
#include "common/InputStream.h"
#include "common/TextFormat.h"

namespace quorvane {

namespace {

// atoi: optional blanks, an optional sign and the digits that follow; no digits give 0.
int LeadingInteger(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    // The value is built in a long long and clamped at INT_MAX, so a long digit string gives
    // INT_MAX, or -INT_MAX with a minus sign, instead of overflowing.
    long long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// strtod with the point as decimal separator whatever the process locale; no number gives 0.
double LeadingReal(std::string_view field) {
    // The C locale is created once, on the first call, and kept for the rest of the process.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // Copied because a string_view need not be null-terminated and strtod_l reads up to a
    // terminator.
    const std::string text(field);
    return strtod_l(text.c_str(), nullptr, cLocale);
}

void SkipFields(InputStream& stream, int count) {
    for (int i = 0; i < count; ++i) stream.ReadField();
}

void ReadIntensities(InputStream& stream, UmkehrRecord& record) {
    // Counted in long long so that extreme First and Last values cannot overflow. For example,
    // First 3 and Last 8 give 6 fields; Last below First gives none, and the count is capped at
    // kMaxIntensityFields.
    long long fieldCount = static_cast<long long>(record.Last) - record.First + 1;
    if (fieldCount < 0) fieldCount = 0;
    if (fieldCount > UmkehrRecord::kMaxIntensityFields) fieldCount = UmkehrRecord::kMaxIntensityFields;
    // Every counted field is consumed, so the stream stays aligned with the line, but only fields
    // whose index falls within 1..kIntensityCount are stored.
    for (long long i = 0; i < fieldCount; ++i) {
        const double value = LeadingReal(stream.ReadField());
        const long long index = record.First + i;
        if (index >= 1 && index <= UmkehrRecord::kIntensityCount) record.Intensity[index] = value;
    }
}

// One line in one write (whole however the program ends). Throws FileWriteError.
void AppendLine(const std::string& path, const std::string& line) { AppendInOneWrite(path, line + "\n"); }

}  // namespace

// Reads fourteen fields in order: three integers, three skipped fields, a real, two skipped
// fields, a text, a real, First, Last and a text. The intensities and five more skipped fields
// follow. A numeric field that does not parse becomes 0.
UmkehrRecord ReadUmkehrRecord(InputStream& stream) {
    UmkehrRecord record;
    record.A = LeadingInteger(stream.ReadField());
    record.B = LeadingInteger(stream.ReadField());
    record.C = LeadingInteger(stream.ReadField());
    SkipFields(stream, 3);  // station text, two reals
    record.F7 = LeadingReal(stream.ReadField());
    SkipFields(stream, 2);
    record.T10 = std::string(stream.ReadField());
    record.F11 = LeadingReal(stream.ReadField());
    record.First = LeadingInteger(stream.ReadField());
    record.Last = LeadingInteger(stream.ReadField());
    record.T14 = std::string(stream.ReadField());
    ReadIntensities(stream, record);
    SkipFields(stream, 5);  // a separator field and four ratios
    return record;
}

long long UmkehrLogIntensity(double value) {
    // Values below 1, NaN and infinities count as 1. The 0.000005 offset adds 0.5 after scaling,
    // so the floor rounds to the nearest unit: 1 gives 100000 and 1000 gives floor(400000.5) =
    // 400000.
    if (!(value >= 1) || !std::isfinite(value)) value = 1;
    return static_cast<long long>(std::floor((std::log10(value) + 1.000005) * 100000));
}

std::string FormatUmkehrLine(const UmkehrRecord& record) {
    // Adds 0.005 before scaling by 100: 12.345 becomes 1235. A non-finite value gives 0.
    const double scaled = std::isfinite(record.F7) ? (record.F7 + 0.005) * 100 : 0;
    std::string line = FormatFloat("00", record.A) + FormatFloat("00", record.B) + FormatFloat("00", record.C);
    line += ' ' + FormatFloat("000", scaled);
    line += ' ' + record.T10;
    line += ' ' + FormatFloat("######", static_cast<double>(UmkehrLogIntensity(record.F11)));
    line += ' ' + record.T14;
    // Every slot 1..kIntensityCount is written, including slots this record's intensity fields did
    // not set, which keep UmkehrRecord's initial values.
    for (int i = 1; i <= UmkehrRecord::kIntensityCount; ++i)
        line += ' ' + FormatFloat("######", static_cast<double>(UmkehrLogIntensity(record.Intensity[i])));
    return line;
}

std::string UmkehrFilePath(const std::string& outputDirectory, const std::string& bFileName) {
    // The B-file name's first character is replaced by "u" and at most nine characters after it
    // are kept: "bxyz" becomes "uxyz". An empty or one-character name gives just "u".
    const std::string name = "u" + (bFileName.size() > 1 ? bFileName.substr(1, 9) : std::string());
    return (std::filesystem::path(outputDirectory) / name).string();
}

void WriteUmkehrLine(InputStream& stream, const std::string& outputDirectory, const std::string& bFileName) {
    const UmkehrRecord record = ReadUmkehrRecord(stream);
    // Each record is appended as its own line, and the file path is built again on every call.
    AppendLine(UmkehrFilePath(outputDirectory, bFileName), FormatUmkehrLine(record));
}

void EndUmkehrFile(const std::string& outputDirectory, const std::string& bFileName) {
    // The "ef" line is appended after all the records already written to the same file.
    AppendLine(UmkehrFilePath(outputDirectory, bFileName), "ef");
}

}  // namespace quorvane
