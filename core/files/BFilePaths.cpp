// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/BFilePaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/CaseInsensitive.h"

namespace quorvane {

namespace fs = std::filesystem;

namespace {

bool InNameOrder(const std::string& a, const std::string& b) {
    const std::string lowerA = Lowered(fs::path(a).filename().string());
    const std::string lowerB = Lowered(fs::path(b).filename().string());
    return lowerA != lowerB ? lowerA < lowerB : a < b;
}

// A path whose directory part is not empty, so the file's directory is known.
std::string WithDirectory(const std::string& path) {
    return path.find('/') == std::string::npos ? "./" + path : path;
}

// An error of looking at a path other than its absence.
bool ExistsButCannotBeLookedAt(const std::error_code& error) {
    return error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory;
}

}  // namespace

bool IsBFileName(const std::string& name) {
    return name.size() >= 7 && (name[0] == 'b' || name[0] == 'B') && name[6] == '.';
}

std::vector<std::string> BFilesIn(const std::string& directory) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error) && IsBFileName(entry->path().filename().string())) {
            files.push_back(WithDirectory(entry->path().string()));
        }
    }
    std::sort(files.begin(), files.end(), InNameOrder);
    return files;
}

ExpandedPaths ExpandBFilePaths(const std::vector<std::string>& arguments) {
    ExpandedPaths expanded;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (fs::is_directory(argument, error)) {
            const std::vector<std::string> files = BFilesIn(argument);
            if (files.empty()) expanded.Empty.push_back(argument);
            expanded.Files.insert(expanded.Files.end(), files.begin(), files.end());
        } else if (fs::exists(argument, error) || ExistsButCannotBeLookedAt(error)) {
            // What cannot be looked at (a loop of symbolic links) is tried: the reader says why it fails.
            expanded.Files.push_back(WithDirectory(argument));
        } else {
            expanded.Missing.push_back(argument);
        }
    }
    return expanded;
}

}  // namespace quorvane
