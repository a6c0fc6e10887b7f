// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The processing error log: one appended line per failed file, without levels or time stamps.
#include <string>

namespace quorvane {

class ErrorLog {
public:
    // path: the log file, "bfilelog.txt" beside the settings file (ErrorLogPath).
    explicit ErrorLog(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // Opens the log for appending, writes text and a line end, closes it. When the log cannot be
    // opened the entry is dropped; false then.
    bool LogProcessingError(const std::string& text) const;

private:
    std::string path_;
};

}  // namespace quorvane
