// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An open file descriptor that is closed however the work on it ends.
#include <unistd.h>

#include <cerrno>

namespace quorvane {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes it; 0 or the errno of the close (a delayed write error shows there).
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

}  // namespace quorvane
