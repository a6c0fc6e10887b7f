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

// The Texts of the run's messages for a directory argument without B-files and for one that
// cannot be read.
inline constexpr const char* kNoBFilesText = "no B-files in the directory";
inline constexpr const char* kDirectoryUnreadableText = "directory cannot be read";

struct ExpandedPaths {
    struct Problem {
        std::string Path;
        std::string Reason;  // the system's reason
    };
    std::vector<std::string> Files;    // in the order of the arguments
    std::vector<std::string> Missing;  // arguments that name nothing
    std::vector<std::string> Empty;    // directories without B-files
    std::vector<Problem> Unreadable;   // directories that cannot be read
};

ExpandedPaths ExpandBFilePaths(const std::vector<std::string>& arguments);

}  // namespace quorvane
