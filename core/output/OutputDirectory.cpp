// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/OutputDirectory.h"

#include <cctype>

#include "options/Options.h"
#include "options/SettingsPaths.h"

namespace quorvane {

namespace {

// "c:\", "C:/", "c:" and an empty text: the drive root that older settings files name.
bool NamesOldDefault(const std::string& directory) {
    // An empty OutputDir counts as the old default.
    if (directory.empty()) return true;
    // "c:", "C:\" and "c:/" are accepted; "d:\" and "c:\data" are not.
    if (directory.size() < 2 || directory.size() > 3) return false;
    if (std::tolower(static_cast<unsigned char>(directory[0])) != 'c' || directory[1] != ':') return false;
    return directory.size() == 2 || directory[2] == '\\' || directory[2] == '/';
}

// "/data" becomes "/data/". An empty directory stays empty, so file names get no prefix and are
// relative to the current directory.
std::string WithTrailingSeparator(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

}  // namespace

std::string ResultOutputDirectory(const std::string& bFileDirectory, const Options& opt) {
    // SameOutputDirectory is checked first, so it wins over any OutputDir.
    if (opt.SameOutputDirectory) return WithTrailingSeparator(bFileDirectory);
    if (NamesOldDefault(opt.OutputDir)) return WithTrailingSeparator(HomeDirectory());
    return WithTrailingSeparator(opt.OutputDir);
}

}  // namespace quorvane
