// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the regular files of a directory, or why the directory cannot be read.
#include <string>
#include <vector>

namespace quorvane {

struct DirectoryListing {
    std::vector<std::string> Names;  // the regular files' names, unsorted
    // Empty when the directory was read; otherwise the system's reason ("Permission denied").
    std::string Problem;
};

DirectoryListing ListDirectory(const std::string& directory);

}  // namespace quorvane
