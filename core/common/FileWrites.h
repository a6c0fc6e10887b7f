// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file's text in one write. Result files are appended to by several programs at once (two
// runs into one output directory) and may be killed at any moment: each program hands a file all it
// has for it in one write on a descriptor opened for appending, holding an advisory lock (flock) on
// the file meanwhile, so lines of different programs never come between each other and a killed
// program leaves whole lines only.
#include <string>
#include <string_view>

#include "common/FileWriteError.h"

namespace quorvane {

// Writes all of text to fd, going on after short writes and interruptions. 0, or the errno of the
// write that failed.
int WriteFully(int fd, std::string_view text);

enum class AppendOutcome {
    Appended,
    NewLineBegun,  // the file ended in an incomplete line: a line end was written before the text
};

// Appends text to path (created when missing) in one write. Throws FileWriteError.
AppendOutcome AppendInOneWrite(const std::string& path, std::string_view text);

}  // namespace quorvane
