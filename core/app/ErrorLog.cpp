// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ErrorLog.h"

#include <filesystem>
#include <system_error>

#include "common/FileWriteError.h"
#include "common/FileWrites.h"

namespace quorvane {

void ErrorLog::LogProcessingError(const std::string& text) const {
    // A bare file name has an empty parent, so no directory is created and the log is written in
    // the current directory.
    const std::filesystem::path directory = std::filesystem::path(path_).parent_path();
    std::error_code error;
    if (!directory.empty() && !std::filesystem::is_directory(directory, error)) {
        // This also runs when the check itself failed. Only a failure to create the directory
        // throws.
        std::filesystem::create_directories(directory, error);
        if (error) throw FileWriteError(path_, "cannot create the directory " + directory.string() + ": " + error.message());
    }
    AppendInOneWrite(path_, text + "\n");
}

}  // namespace quorvane
