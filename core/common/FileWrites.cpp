// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileWrites.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/FileDescriptor.h"

namespace quorvane {

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any file a program creates

// Opened for reading too, so that its last byte can be looked at; a file that may only be written
// to is opened for writing alone.
FileDescriptor OpenForAppending(const std::string& path) {
    constexpr int kFlags = O_APPEND | O_CREAT | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | kFlags, kNewFileMode);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | kFlags, kNewFileMode);
    if (fd < 0) throw FileWriteError(path, SystemReason(errno));
    return FileDescriptor(fd);
}

// The last byte of a regular file that is not empty is not a line end (a file that cannot be read
// counts as complete).
bool EndsInIncompleteLine(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

void WriteAndClose(const std::string& path, FileDescriptor& file, std::string_view text) {
    const int writeError = WriteFully(file.Get(), text);
    const int closeError = file.Close();
    if (writeError != 0) throw FileWriteError(path, SystemReason(writeError));
    if (closeError != 0) throw FileWriteError(path, SystemReason(closeError));
}

}  // namespace

int WriteFully(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

AppendOutcome AppendInOneWrite(const std::string& path, std::string_view text) {
    FileDescriptor file = OpenForAppending(path);
    if (text.empty()) {
        WriteAndClose(path, file, text);
        return AppendOutcome::Appended;
    }
    // Held until the file is closed: another program's write under way makes the file look as if
    // it ended in an incomplete line (its size grows while the write copies), so a writer looks at
    // the last byte and writes only while no other of them writes.
    ::flock(file.Get(), LOCK_EX);
    if (!EndsInIncompleteLine(file.Get())) {
        WriteAndClose(path, file, text);
        return AppendOutcome::Appended;
    }
    std::string completed = "\n";
    completed += text;
    WriteAndClose(path, file, completed);
    return AppendOutcome::NewLineBegun;
}

}  // namespace quorvane
