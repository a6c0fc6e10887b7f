// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file a command writes as a whole (--table, --blocks) as a stream: what is written goes to a
// temporary file beside it, which takes the file's place on Commit. A run that fails or stops
// before leaves the previous file as it was.
#include <ostream>
#include <string>

#include "SinkBuffer.h"
#include "common/FileReplacement.h"

namespace quorvane::cli {

class ReplacedOutputFile {
public:
    // Throws FileWriteError when the temporary file cannot be created.
    explicit ReplacedOutputFile(const std::string& path);

    std::ostream& Stream() { return stream_; }
    // Throws FileWriteError when anything could not be written; the previous file stays then.
    void Commit();

private:
    FileReplacement replacement_;
    SinkBuffer buffer_;
    std::ostream stream_;
};

}  // namespace quorvane::cli
