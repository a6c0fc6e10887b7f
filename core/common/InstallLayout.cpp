// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/InstallLayout.h"

#include <filesystem>
#include <system_error>

#include "BuildInfo.h"

namespace quorvane {

std::string InstalledDataDirectoryFor(const std::string& executablePath) {
    // parent_path drops the program's own name, so "/usr/bin/quorvane-cli" gives "/usr/bin". The
    // configured relative path is joined on, and lexically_normal folds any "." and ".." steps
    // without consulting the disk.
    const std::filesystem::path binDirectory = std::filesystem::path(executablePath).parent_path();
    return (binDirectory / QUORVANE_BINDIR_TO_DATADIR).lexically_normal().string();
}

std::string InstalledDataDirectory() {
    std::error_code error;
    // On Linux /proc/self/exe links to the running program. The error_code overload reports
    // failure instead of throwing, and on failure the build's configured data directory is used
    // instead.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return QUORVANE_CONFIGURED_DATADIR;
    return InstalledDataDirectoryFor(self.string());
}

}  // namespace quorvane
