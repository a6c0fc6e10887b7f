// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/BFilePaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/CaseInsensitive.h"
#include "common/DirectoryListing.h"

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

// The B-file names of a directory's listing, with the directory, in name order.
std::vector<std::string> BFilesOf(const std::string& directory, const DirectoryListing& listing) {
    std::vector<std::string> files;
    for (const std::string& name : listing.Names)
        if (IsBFileName(name)) files.push_back(WithDirectory((fs::path(directory) / name).string()));
    std::sort(files.begin(), files.end(), InNameOrder);
    return files;
}

}  // namespace

bool IsBFileName(const std::string& name) {
    return name.size() >= 7 && (name[0] == 'b' || name[0] == 'B') && name[6] == '.';
}

std::vector<std::string> BFilesIn(const std::string& directory) { return BFilesOf(directory, ListDirectory(directory)); }

ExpandedPaths ExpandBFilePaths(const std::vector<std::string>& arguments) {
    ExpandedPaths expanded;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (fs::is_directory(argument, error)) {
            const DirectoryListing listing = ListDirectory(argument);
            const std::vector<std::string> files = BFilesOf(argument, listing);
            if (!listing.Problem.empty()) expanded.Unreadable.push_back({argument, listing.Problem});
            else if (files.empty()) expanded.Empty.push_back(argument);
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
