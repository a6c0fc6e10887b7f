// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/ConstantFileLookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/CaseInsensitive.h"
#include "common/TextFormat.h"

namespace quorvane {

bool NamesNoFile(std::string_view name) {
    const std::string trimmed(TrimmedBlanks(name));
    // Blanks are trimmed first, so " --- " counts as no file. Only NoFileAssigned is matched
    // without regard to case.
    return trimmed.empty() || trimmed == "---" || trimmed == "--" || EqualIgnoringCase(trimmed, "NoFileAssigned");
}

std::string FindConstantFile(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return {};
    std::error_code error;
    // The error_code overloads report failures through error instead of throwing.
    if (fs::is_regular_file(path, error)) return path;

    const fs::path wanted(path);
    const std::string name = wanted.filename().string();
    if (name.empty()) return {};
    // A bare name is searched in the current directory.
    const fs::path directory = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    fs::directory_iterator entries(directory, error);
    if (error) return {};
    for (const auto& entry : entries) {
        if (!EqualIgnoringCase(entry.path().filename().string(), name)) continue;
        // The path is returned in the form it was given: a bare filename when the input had no
        // directory. A match that is not a regular file is passed over and the search goes on.
        if (entry.is_regular_file(error)) return wanted.has_parent_path() ? entry.path().string()
                                                                            : entry.path().filename().string();
    }
    return {};
}

}  // namespace quorvane
