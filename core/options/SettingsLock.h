// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock a program holds on the settings file from the moment it reads the file for a change until
// the new file has been renamed over it: an exclusive flock on "<settings file>.lock" beside it
// ("Quorvane.ini.lock"). The window, quorvane-cli and a second window all take it, so a save never
// starts from a file another save is about to replace. A program that finds the lock held waits for
// it, up to a bound, and then gives up with a SettingsError; it never saves without it.
//
// Within one process the lock is re-entrant for the thread that holds it: a save inside a longer
// update (a quorvane-cli db command holds it from reading the database to saving it) takes it again
// without waiting for itself. Another thread of the same process waits as another program does.
#include <chrono>
#include <string>

#include "options/SettingsError.h"

namespace quorvane {

class SettingsLock {
public:
    static constexpr std::chrono::milliseconds kDefaultWait{10000};

    // Takes the lock of the settings file at settingsPath, creating its directory and the lock file
    // when they are missing. Throws SettingsError when another program still holds it after `wait`,
    // or when the lock file cannot be created or locked.
    explicit SettingsLock(const std::string& settingsPath, std::chrono::milliseconds wait = kDefaultWait);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // When this process took the lock (for a re-entered lock: the outermost taking). A temporary file
    // beside the settings file that is older than this was left by a program killed while saving.
    std::chrono::system_clock::time_point TakenAt() const { return takenAt_; }

    // "<settings file>.lock".
    static std::string LockPathFor(const std::string& settingsPath);

private:
    std::string lockPath_;
    std::chrono::system_clock::time_point takenAt_;
};

}  // namespace quorvane
