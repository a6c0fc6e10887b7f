// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputDirectoryOption.h"

#include <filesystem>
#include <system_error>

#include "CliSession.h"

namespace quorvane::cli {

// The error_code overloads keep filesystem exceptions out, so every failure surfaces as a
// UsageError. An existing directory returns at once, while a missing one is created with its
// parents and then checked again. A path that exists but is not a directory is refused.
void PrepareOutputDirectory(const std::string& flag, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(path, error) && !fs::is_directory(path, error))
        throw UsageError(flag + " " + path + ": is not a directory");
    if (fs::is_directory(path, error)) return;
    fs::create_directories(path, error);
    if (error || !fs::is_directory(path, error))
        throw UsageError(flag + " " + path +
                         ": cannot be created: " + (error ? error.message() : "not a directory"));
}

}  // namespace quorvane::cli
