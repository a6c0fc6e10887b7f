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

    // Appends text and a line end to the log in one write (so that runs logging at once never tear
    // each other's lines), creating the log's directory when it is missing: on a fresh account the
    // settings directory does not exist yet. Throws FileWriteError when the log cannot be written.
    void LogProcessingError(const std::string& text) const;

private:
    std::string path_;
};

}  // namespace quorvane
