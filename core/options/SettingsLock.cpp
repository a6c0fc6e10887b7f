// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/SettingsLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "options/SettingsPaths.h"

namespace quorvane {

namespace {

// Pause between tries while the lock is busy; the registry mutex is not held during it. With the
// default wait of 10000 ms a waiting program tries roughly every 20 ms until the deadline.
constexpr std::chrono::milliseconds kRetryInterval{20};

// The locks this process holds, by lock file.
struct HeldLock {
    // Descriptor whose flock is the lock; closing it releases the lock.
    int Fd = -1;
    // Number of live SettingsLock objects of Owner on this path; the descriptor is closed only
    // when it falls back to zero.
    int Depth = 0;
    // Only this thread may re-enter; any other thread of the process gets Busy without touching
    // the file.
    std::thread::id Owner;
    // Time of the outermost taking, handed to each re-entering lock so all of them report the same
    // moment.
    std::chrono::system_clock::time_point TakenAt;
};

// Guards every read and change of Registry, which threads of one process share.
std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Keyed by the lock path text exactly as LockPathFor built it.
std::map<std::string, HeldLock>& Registry() {
    static std::map<std::string, HeldLock> held;
    return held;
}

// For example: Cannot lock "x.lock": followed by the system's text for the error.
std::string SystemError(const std::string& what, const std::string& path, int error) {
    return what + " \"" + path + "\": " + std::strerror(error);
}

int OpenLockFile(const std::string& lockPath) {
    // O_CLOEXEC keeps the descriptor, and so the lock, out of programs started through exec. The
    // mode 0666 is still reduced by the umask.
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A lock file another user created may be read-only for us; a shared lock is all it needs to be
    // open for, and an exclusive flock works on a descriptor opened for reading too.
    if (fd < 0 && errno == EACCES) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    // Negative when both opens failed, with errno from the last one.
    return fd;
}

enum class Attempt { Taken, Busy };

// One try under the registry's mutex: re-enters a lock this thread holds, or flocks the file.
Attempt TryToTake(const std::string& lockPath, std::chrono::system_clock::time_point& takenAt) {
    // Held for the whole try, so the lookup and the insertion form one step. LOCK_NB means the
    // mutex is never held while blocking on another program.
    std::lock_guard<std::mutex> guard(RegistryMutex());
    auto& held = Registry();
    if (const auto found = held.find(lockPath); found != held.end()) {
        if (found->second.Owner != std::this_thread::get_id()) return Attempt::Busy;
        ++found->second.Depth;
        takenAt = found->second.TakenAt;
        return Attempt::Taken;
    }
    // Reached only when no thread of this process holds the path, so every such try opens a fresh
    // descriptor.
    const int fd = OpenLockFile(lockPath);
    if (fd < 0) throw SettingsError(SystemError("Cannot create the lock file", lockPath, errno));
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // An interrupted flock is simply retried.
        if (error == EINTR) continue;
        close(fd);
        // Another holder was found: the descriptor is closed before Busy, so nothing leaks across
        // retries.
        if (error == EWOULDBLOCK) return Attempt::Busy;
        throw SettingsError(SystemError("Cannot lock", lockPath, error));
    }
    // System time rather than steady time, because it is compared with file times.
    takenAt = std::chrono::system_clock::now();
    held[lockPath] = HeldLock{fd, 1, std::this_thread::get_id(), takenAt};
    return Attempt::Taken;
}

// 10000 gives "10 seconds", 1000 "1 second", 0 "0 seconds", and 1500 "1500 ms".
std::string WaitText(std::chrono::milliseconds wait) {
    const auto seconds = wait.count() / 1000;
    if (wait.count() % 1000 == 0) return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
    return std::to_string(wait.count()) + " ms";
}

}  // namespace

std::string SettingsLock::LockPathFor(const std::string& settingsPath) { return settingsPath + ".lock"; }

SettingsLock::SettingsLock(const std::string& settingsPath, std::chrono::milliseconds wait)
    : lockPath_(LockPathFor(settingsPath)) {
    // The directory must exist before the lock file is opened, because O_CREAT does not create
    // parent directories.
    CreateSettingsDirectory(DirectoryOf(settingsPath));
    // Steady clock, so a change of the system time cannot shorten or stretch the wait. A wait of
    // zero still makes one try before throwing.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (TryToTake(lockPath_, takenAt_) == Attempt::Busy) {
        if (std::chrono::steady_clock::now() >= deadline) {
            throw SettingsError("The settings file \"" + settingsPath + "\" is being changed by another program: "
                                "its lock \"" + lockPath_ + "\" was still held after " + WaitText(wait) +
                                ". Nothing was saved into it; try again when that program has finished.");
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
}

SettingsLock::~SettingsLock() {
    std::lock_guard<std::mutex> guard(RegistryMutex());
    auto& held = Registry();
    const auto found = held.find(lockPath_);
    // A missing entry leaves nothing to release. An inner lock only lowers Depth and returns.
    if (found == held.end() || --found->second.Depth > 0) return;
    // Closing the descriptor releases the flock.
    close(found->second.Fd);
    // Erased after closing, so the next taking opens and flocks the file anew.
    held.erase(found);
}

}  // namespace quorvane
