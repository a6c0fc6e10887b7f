// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The directory an --output option names.
#include <string>

namespace quorvane::cli {

// Makes sure path is a directory to write into: a missing directory is created with its parents,
// as a batch tool is expected to; a path that is a file, or a directory that cannot be created, is
// a usage error (UsageError, naming the flag), raised before anything is written.
void PrepareOutputDirectory(const std::string& flag, const std::string& path);

}  // namespace quorvane::cli
