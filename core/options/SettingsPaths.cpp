// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/SettingsPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/CaseInsensitive.h"
#include "options/SettingsError.h"

namespace quorvane {

namespace {

// An unset variable and one set to an empty value both give an empty string, which callers treat
// as absent.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Replaces the last path component: "/a/b/x.ini" with "bfilelog.txt" gives "/a/b/bfilelog.txt". A
// path without '/' gives the bare name, relative to the current directory.
std::string Beside(const std::string& path, const std::string& fileName) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return fileName;
    return path.substr(0, slash + 1) + fileName;
}

}  // namespace

std::string HomeDirectory() {
    std::string home = Environment("HOME");
    // An empty HOME falls through to the password database.
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    // Used when neither HOME nor the password entry gives a directory.
    return "/";
}

std::string ResolveSettingsPath(const std::string& explicitPath) {
    if (!explicitPath.empty()) return explicitPath;
    std::string fromEnvironment = Environment("QUORVANE_SETTINGS");
    if (!fromEnvironment.empty()) return fromEnvironment;
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
    std::string configHome = Environment("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME="cfg" and HOME=/home/u the result is
    // /home/u/.config/quorvane/Quorvane.ini.
    if (configHome.empty() || configHome.front() != '/') configHome = HomeDirectory() + "/.config";
    return configHome + "/quorvane/Quorvane.ini";
}

std::string ErrorLogPath(const std::string& settingsPath) { return Beside(settingsPath, "bfilelog.txt"); }

// The name is split off first, so a dot inside a directory is never taken as an extension:
// "/a.b/c" gives "/a.b/c.bak".
std::string BackupPathFor(const std::string& settingsPath) {
    const auto slash = settingsPath.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string name = settingsPath.substr(nameStart);
    const auto dot = name.find_last_of('.');
    // A leading dot starts a hidden name, not an extension.
    const bool hasExtension = dot != std::string::npos && dot > 0;
    // "x.BAK" gives "x.BAK.bak", so a backup never overwrites the file it backs up.
    if (!hasExtension || EqualIgnoringCase(name.substr(dot), ".bak")) return settingsPath + ".bak";
    // nameStart + dot maps the dot's position in the name back into the full path:
    // "/q/Quorvane.ini" gives "/q/Quorvane.bak".
    return settingsPath.substr(0, nameStart + dot) + ".bak";
}

// "/x" gives "/", "a/b/" gives "a/b", and "x" gives ".".
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a directory counts as a directory.
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Recursion creates the parents first and stops at a directory that exists, which "." or "/"
// finally does.
void CreateSettingsDirectory(const std::string& directory) {
    if (directory.empty() || DirectoryExists(directory)) return;
    CreateSettingsDirectory(DirectoryOf(directory));
    // EEXIST is accepted, as when another program made the directory after the check. The mode
    // 0777 is reduced by the umask.
    if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) {
        throw SettingsError("Cannot create the directory \"" + directory + "\": " + std::strerror(errno));
    }
}

}  // namespace quorvane
