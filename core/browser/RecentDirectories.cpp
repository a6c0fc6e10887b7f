// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/RecentDirectories.h"

#include <algorithm>

#include "options/SettingsFile.h"

namespace quorvane {

namespace {

// Trailing '/' characters are cut, but a lone "/" stays. "/data/brewer//" becomes "/data/brewer".
std::string WithoutTrailingSeparator(std::string directory) {
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    return directory;
}

}  // namespace

void RecentDirectories::Load(const SettingsFile& settings) {
    entries_.clear();
    // Keys "1" to "10" are read in order. Empty or repeated values are skipped, so later entries
    // close up and the list may hold fewer than ten.
    for (std::size_t i = 1; i <= kMaxCount; ++i) {
        const std::string directory =
            WithoutTrailingSeparator(settings.GetString(kSection, std::to_string(i), ""));
        if (!directory.empty() && std::find(entries_.begin(), entries_.end(), directory) == entries_.end())
            entries_.push_back(directory);
    }
}

void RecentDirectories::Write(SettingsFile& settings) const {
    if (entries_.empty()) {
        // An empty list removes the section instead of leaving an empty one.
        settings.RemoveSection(kSection);
        return;
    }
    // The section is cleared first so that no key from a longer earlier list remains beside the
    // new ones.
    settings.ClearSection(kSection);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        settings.SetString(kSection, std::to_string(i + 1), entries_[i]);
}

void RecentDirectories::Save(SettingsFile& settings) const {
    settings.SaveOwnPart([this](SettingsFile& onDisk) { Write(onDisk); });
}

bool RecentDirectories::Add(const std::string& directory) {
    const std::string entry = WithoutTrailingSeparator(directory);
    // A directory that is already first counts as no change, so the caller can skip saving.
    if (entry.empty() || (!entries_.empty() && entries_.front() == entry)) return false;
    std::erase(entries_, entry);
    entries_.insert(entries_.begin(), entry);
    // Erasing and then inserting moves an existing entry to the front. When a new entry makes
    // eleven, the last and oldest one is dropped.
    if (entries_.size() > kMaxCount) entries_.resize(kMaxCount);
    return true;
}

bool RecentDirectories::Remove(const std::string& directory) {
    // The argument is normalised the same way as stored entries, so "/data/" removes "/data".
    return std::erase(entries_, WithoutTrailingSeparator(directory)) > 0;
}

std::string RecentDirectories::MenuText(std::size_t index, const std::string& directory) {
    // Index 0 gives "&1 ". With index 2, "a&b" gives "&3 a&&b".
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : directory) {
        if (c == '&') text += '&';  // a literal ampersand, not an accelerator
        text += c;
    }
    return text;
}

}  // namespace quorvane
