// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The directory the result files, logs and daily average files of a B-file go to.
#include <string>

namespace quorvane {

class Options;

// The B-file's own directory when SameOutputDirectory is checked, else OutputDir, with a trailing
// '/' so that file names can be appended. An empty OutputDir, or the old default "c:\", means the
// home directory; a B-file given without a directory writes beside itself (no prefix at all).
std::string ResultOutputDirectory(const std::string& bFileDirectory, const Options& opt);

}  // namespace quorvane
