// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/UvScanFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/CaseInsensitive.h"
#include "common/InputStream.h"

namespace quorvane {

namespace {

constexpr char kEndOfFileMark = '\x1a';

bool AtEndOfData(InputStream& stream) {
    // Whitespace is skipped first, so trailing blank lines, or an end-of-file mark after them, end
    // the reading.
    stream.SkipWhitespace();
    return stream.AtEnd() || stream.Peek() == kEndOfFileMark;
}

}  // namespace

bool ReadUvFile(const std::string& path, UVFile& uvFile, UvTimeList& times, std::string* problem) {
    InputStream stream;
    if (!stream.Open(path)) {
        if (problem != nullptr) *problem = stream.OpenProblem();
        return false;
    }
    ReadUvFile(stream, uvFile, times);
    return true;
}

void ReadUvFile(InputStream& stream, UVFile& uvFile, UvTimeList& times) {
    uvFile.Scans.clear();
    // Slot 0 is reserved for the count and the mid-times start at index 1; the list is reset
    // first, so no stale times remain.
    times.assign(1, 0.0);
    std::string type;
    while (uvFile.Count() < kMaxUvScans && !AtEndOfData(stream) && stream.ScanWord(type)) {
        UVScan scan;
        scan.SetType(type);
        // A header that does not read stops the whole file; the scans already read are kept and
        // counted.
        if (!scan.Read(stream)) break;
        if (scan.Forward.empty()) continue;  // no time to show for it
        uvFile.Scans.push_back(std::move(scan));
        times.push_back(uvFile.Scans.back().MidTime());
    }
    // The count is stored last, as a double, in slot 0.
    times[0] = uvFile.Count();
}

std::string FindUvFile(const std::string& directory, const std::string& bFileName) {
    // At most nine characters after the first letter are taken: "b1852019.185" gives
    // "uv1852019.18".
    const std::string name = "uv" + (bFileName.size() > 1 ? bFileName.substr(1, 9) : std::string());
    const std::filesystem::path expected = std::filesystem::path(directory) / name;
    std::error_code error;
    // The error_code overloads report problems through error instead of throwing, and the exact
    // name is tried before any directory scan.
    if (std::filesystem::is_regular_file(expected, error)) return expected.string();

    const std::string wanted = Lowered(name);
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator entry(directory.empty() ? "." : directory, error), end;
         !error && entry != end; entry.increment(error)) {
        if (Lowered(entry->path().filename().string()) == wanted && entry->is_regular_file(error))
            matches.push_back(entry->path().string());
    }
    if (matches.empty()) return expected.string();
    // When several names differ only in case, the lexicographically smallest path is returned, so
    // the choice does not depend on the order of the directory listing.
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace quorvane
