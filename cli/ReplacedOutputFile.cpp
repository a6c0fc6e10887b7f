// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplacedOutputFile.h"

namespace quorvane::cli {

ReplacedOutputFile::ReplacedOutputFile(const std::string& path)
    : replacement_(path),
      buffer_([this](std::string_view text) {
          replacement_.Write(text);
          return true;
      }),
      stream_(&buffer_) {}

void ReplacedOutputFile::Commit() {
    // Text still held in the stream buffer must reach the temporary file before it takes the
    // target's place.
    stream_.flush();
    replacement_.Commit();
}

}  // namespace quorvane::cli
