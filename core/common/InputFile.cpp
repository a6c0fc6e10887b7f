// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

#include "common/FileDescriptor.h"

namespace quorvane {

namespace {

constexpr std::size_t kChunk = 65536;

std::string SystemReason(int error) { return std::system_category().message(error); }

// Why a file of this type is not read; empty for a regular file.
std::string NotARegularFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return SystemReason(EISDIR);
    if (S_ISFIFO(mode)) return "not a regular file but a FIFO (a named pipe)";
    if (S_ISCHR(mode)) return "not a regular file but a character device";
    if (S_ISBLK(mode)) return "not a regular file but a block device";
    if (S_ISSOCK(mode)) return "not a regular file but a socket";
    return "not a regular file";
}

std::string TooLarge(std::uint64_t size) {
    return std::to_string(size) + " bytes, more than the " + std::to_string(kLargestInputFile >> 20) +
           " MB an input file may have";
}

// What is wrong with a file of this status; empty when it may be read.
std::string ProblemOf(const struct stat& status) {
    std::string problem = NotARegularFile(status.st_mode);
    if (problem.empty() && static_cast<std::uint64_t>(status.st_size) > kLargestInputFile)
        problem = TooLarge(static_cast<std::uint64_t>(status.st_size));
    return problem;
}

// Reads up to count bytes into data; the number read, or -1 with errno set.
ssize_t ReadSome(int fd, char* data, std::size_t count) {
    for (;;) {
        const ssize_t got = ::read(fd, data, count);
        if (got >= 0 || errno != EINTR) return got;
    }
}

// Reads the open file into content: the size it had when opened at once, then whatever it grew by
// meanwhile, up to the bound.
bool ReadOpenFile(int fd, std::size_t size, std::string& content, std::string& problem) {
    content.resize(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t read = ReadSome(fd, content.data() + got, size - got);
        if (read < 0) {
            problem = SystemReason(errno);
            return false;
        }
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    content.resize(got);
    char chunk[kChunk];
    for (;;) {
        const ssize_t read = ReadSome(fd, chunk, sizeof chunk);
        if (read < 0) {
            problem = SystemReason(errno);
            return false;
        }
        if (read == 0) return true;
        content.append(chunk, static_cast<std::size_t>(read));
        if (content.size() > kLargestInputFile) {
            problem = TooLarge(content.size());
            return false;
        }
    }
}

}  // namespace

bool ReadInputFile(const std::string& path, std::string& content, std::string& problem) {
    content.clear();
    problem.clear();
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
        problem = SystemReason(errno);
        return false;
    }
    problem = ProblemOf(named);
    if (!problem.empty()) return false;

    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        problem = SystemReason(errno);
        return false;
    }
    // What was opened is what is read: a file put in the place of the one looked at is checked again.
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0) {
        problem = SystemReason(errno);
        return false;
    }
    problem = ProblemOf(opened);
    if (!problem.empty()) return false;

    bool read = false;
    try {
        read = ReadOpenFile(file.Get(), static_cast<std::size_t>(opened.st_size), content, problem);
    } catch (const std::bad_alloc&) {
        problem = "too large to be held in memory";
    }
    if (!read) {
        content.clear();
        content.shrink_to_fit();
    }
    return read;
}

}  // namespace quorvane
