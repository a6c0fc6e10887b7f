// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export of the Umkehr ("um") records of a B-file: each record becomes one line of the Umkehr file
// "u" + the B-file name without its first letter (b12705.185 -> u12705.185), written into the
// output directory of the result files; the file is ended with a line "ef" once the B-file is read.
// Other programs read these files; nothing of the um record is kept.
#include <array>
#include <string>

namespace quorvane {

class InputStream;

// The fields of one um record that the Umkehr line uses.
struct UmkehrRecord {
    // Intensities kept: indexes 1..6 (slot 0 unused). Indexes the record does not supply stay 0.
    static constexpr int kIntensityCount = 6;
    // Most intensity fields one record may carry; a wider first..last range is cut to this many.
    static constexpr int kMaxIntensityFields = 8;

    int A = 0;
    int B = 0;
    int C = 0;
    double F7 = 0;         // the third real after the record's text
    std::string T10;       // tenth field, as read
    double F11 = 0;        // eleventh field
    int First = 0;         // index of the first intensity in the record
    int Last = 0;          // index of the last intensity in the record
    std::string T14;       // fourteenth field, as read
    std::array<double, kIntensityCount + 1> Intensity{};
};

// Reads the body of a um record, the fields after the "um" keyword field, field by field.
UmkehrRecord ReadUmkehrRecord(InputStream& stream);

// The Umkehr line of a record, without its line end.
std::string FormatUmkehrLine(const UmkehrRecord& record);

// 100000 x (log10(v) + 1.000005), cut to an integer; values below 1 count as 1.
long long UmkehrLogIntensity(double value);

// Path of the Umkehr file of the named B-file in the given output directory.
std::string UmkehrFilePath(const std::string& outputDirectory, const std::string& bFileName);

// Called by the B-file reader right after a "um" field: reads the record's body from the stream
// and appends its line to the Umkehr file. The body is read in every case; throws FileWriteError when
// the line cannot be written.
void WriteUmkehrLine(InputStream& stream, const std::string& outputDirectory,
                     const std::string& bFileName);

// Called once the B-file is read: appends "ef" to its Umkehr file, whether or not the B-file had
// um records. Throws FileWriteError when it cannot be written.
void EndUmkehrFile(const std::string& outputDirectory, const std::string& bFileName);

}  // namespace quorvane
