// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file that could not be written, with the system's reason ("No space left on device") kept apart
// from the file's name so that a front end can show both. what(): "cannot write PATH: REASON".
#include <cstring>
#include <stdexcept>
#include <string>

namespace quorvane {

class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::string& path, const std::string& reason)
        : std::runtime_error("cannot write " + path + ": " + reason), path_(path), reason_(reason) {}

    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// The system's words for an errno value.
inline std::string SystemReason(int error) { return std::strerror(error); }

}  // namespace quorvane
