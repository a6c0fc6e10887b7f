// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardOutput.h"

#include <unistd.h>

#include <iostream>

#include "common/FileWrites.h"

namespace quorvane::cli {

StandardOutput::StandardOutput()
    : buffer_([this](std::string_view text) {
          // Once a call fails, Drain stops calling the sink, so error_ keeps the errno of the
          // first failure.
          error_ = WriteFully(STDOUT_FILENO, text);
          return error_ == 0;
      }) {
    // Text still held by the old buffer goes out first, keeping it ahead of anything written
    // through buffer_.
    std::cout.flush();
    previous_ = std::cout.rdbuf(&buffer_);
}

StandardOutput::~StandardOutput() {
    Finish();
    std::cout.rdbuf(previous_);
    std::cout.clear();
}

int StandardOutput::Finish() {
    std::cout.flush();
    return error_;
}

}  // namespace quorvane::cli
