// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/DirectoryListing.h"

#include <filesystem>

namespace quorvane {

DirectoryListing ListDirectory(const std::string& directory) {
    namespace fs = std::filesystem;
    DirectoryListing listing;
    std::error_code error;
    fs::directory_iterator entry(directory, error);
    for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;  // a file that vanished meanwhile is simply not listed
        if (entry->is_regular_file(typeError)) listing.Names.push_back(entry->path().filename().string());
    }
    if (error) listing.Problem = error.message();
    return listing;
}

}  // namespace quorvane
