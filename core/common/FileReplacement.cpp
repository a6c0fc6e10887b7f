// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <utility>

#include "common/FileWriteError.h"
#include "common/FileWrites.h"

namespace quorvane {

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any file a program creates
constexpr int kTemporaryNameAttempts = 100;

std::string DirectoryPart(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    if (separator == std::string::npos) return ".";
    return separator == 0 ? "/" : path.substr(0, separator);
}

// Device and process files are never replaced: /dev/stdout, /proc/self/fd/1 stand for a descriptor
// whose file must not be renamed over.
bool NamesSystemFile(const std::string& path) { return path.starts_with("/dev/") || path.starts_with("/proc/"); }

// The file a link points to; the path itself when it is no link or the link is broken.
std::string FollowLinks(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

// Six letters or digits, as mkstemp would choose.
std::string RandomSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& letter : suffix) letter = kLetters[pick(generator)];
    return suffix;
}

// Creates "target.XXXXXX" beside target with the mode a new file gets (unlike mkstemp's 0600), and
// sets name to it. The descriptor, or -1 with errno.
int CreateTemporaryBeside(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        name = target + "." + RandomSuffix();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileReplacement::FileReplacement(std::string path, SyncToDisk sync)
    : path_(std::move(path)), target_(FollowLinks(path_)), sync_(sync) {
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (NamesSystemFile(target_) || (exists && !S_ISREG(old.st_mode))) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) throw FileWriteError(path_, SystemReason(errno));
        return;
    }
    fd_ = CreateTemporaryBeside(target_, temporary_);
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        throw FileWriteError(path_, SystemReason(error));
    }
    if (exists) ::fchmod(fd_, old.st_mode & 07777);
}

FileReplacement::~FileReplacement() {
    if (!committed_) Discard();
}

void FileReplacement::Write(std::string_view text) {
    if (error_ == 0 && fd_ >= 0) error_ = WriteFully(fd_, text);
}

void FileReplacement::Commit() {
    if (committed_) return;
    int error = error_;
    const bool synced = !temporary_.empty() && sync_ == SyncToDisk::Yes;
    if (error == 0 && synced && ::fsync(fd_) != 0) error = errno;
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error == 0 && !temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
    if (error != 0) {
        Discard();
        throw FileWriteError(path_, SystemReason(error));
    }
    committed_ = true;
    if (synced) SyncDirectory(DirectoryPart(target_));
}

void FileReplacement::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

void ReplaceFile(const std::string& path, std::string_view text, SyncToDisk sync) {
    FileReplacement replacement(path, sync);
    replacement.Write(text);
    replacement.Commit();
}

}  // namespace quorvane
