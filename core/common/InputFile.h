// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading an input file whole (a B-file, a UV scan file, a constant file), refusing what cannot be
// one: anything but a regular file (a FIFO would block the run, a device never ends) and files far
// larger than any day of an instrument. Each refusal says why, in words.
#include <cstdint>
#include <string>

namespace quorvane {

// The largest input file read: a busy day's B-file is under 2 MB.
inline constexpr std::uint64_t kLargestInputFile = std::uint64_t{256} << 20;

// Reads the file at path into content (its room is reused). False, with content empty and problem
// the reason, when the file does not exist or cannot be opened (the system's reason, such as "No
// such file or directory" or "Too many levels of symbolic links"), is not a regular file, is larger
// than kLargestInputFile, or does not fit in memory. The file is checked before it is opened and
// opened without waiting, so a FIFO put in its place meanwhile cannot hold the run up.
bool ReadInputFile(const std::string& path, std::string& content, std::string& problem);

}  // namespace quorvane
