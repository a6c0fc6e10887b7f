// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard output of a command, checked: while the object lives, std::cout writes to descriptor 1
// through a buffer that keeps the reason of the first failed write (a full disk, /dev/full), so that
// a command whose output was lost does not exit as if it had succeeded.
#include <streambuf>

#include "SinkBuffer.h"

namespace quorvane::cli {

class StandardOutput {
public:
    StandardOutput();
    // Writes what is left and gives std::cout its own buffer back.
    ~StandardOutput();
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // Writes what is left; 0 when everything was written, else the errno of the first failure.
    int Finish();

private:
    int error_ = 0;
    SinkBuffer buffer_;
    std::streambuf* previous_ = nullptr;
};

}  // namespace quorvane::cli
