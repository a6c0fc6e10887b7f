// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion UV scan file of a B-file ("uv" + the B-file name without its first letter, in the
// B-file's directory) and its reader. Of the scans the processing uses only their mid-times.
#include <string>
#include <vector>

#include "bfile/UvTimes.h"
#include "output/UvScan.h"

namespace quorvane {

class InputStream;

class UVFile {
public:
    std::vector<UVScan> Scans;

    int Count() const { return static_cast<int>(Scans.size()); }
};

// Reads every scan of the file at path into uvFile, then puts the number of scans into times[0]
// and the mid-time of scan k into times[k]. A file that cannot be opened gives no scans and leaves
// times as it was (false then, with the reason in *problem when it is given). Reading stops at the end of the file, at a DOS end-of-file mark,
// at a scan whose header does not read, and after kMaxUvScans scans; a scan without a sample is
// passed over.
bool ReadUvFile(const std::string& path, UVFile& uvFile, UvTimeList& times, std::string* problem = nullptr);
// The same over a UV file's bytes already in a stream.
void ReadUvFile(InputStream& stream, UVFile& uvFile, UvTimeList& times);

// The companion UV file of the named B-file in directory, its name matched without regard to
// case; when no such file exists, the path it would have ("uv" + name without its first letter).
std::string FindUvFile(const std::string& directory, const std::string& bFileName);

}  // namespace quorvane
