// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The B-files a command line names: files as given, directories as the file list of the main
// window shows them (mask b?????.*, without regard to case, in name order).
#include <string>
#include <vector>

namespace quorvane {

// True when name fits the mask b?????.* ("b" or "B", five characters, a dot, anything).
bool IsBFileName(const std::string& name);

// The B-files of the directory in name order (case ignored, then as written).
std::vector<std::string> BFilesIn(const std::string& directory);

struct ExpandedPaths {
    std::vector<std::string> Files;    // in the order of the arguments
    std::vector<std::string> Missing;  // arguments that name nothing
    std::vector<std::string> Empty;    // directories without B-files
};

ExpandedPaths ExpandBFilePaths(const std::vector<std::string>& arguments);

}  // namespace quorvane
