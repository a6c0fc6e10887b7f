// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recent-directories list of File > Recent dirs: the directories processed last, newest first,
// at most ten, kept in the section [RecentDirs] of the settings file.
#include <cstddef>
#include <string>
#include <vector>

namespace quorvane {

class SettingsFile;

class RecentDirectories {
public:
    static constexpr std::size_t kMaxCount = 10;
    static constexpr const char* kSection = "RecentDirs";

    // Replaces the list by the section's entries (keys 1 to 10 in number order); empty values and
    // repeated directories are skipped.
    void Load(const SettingsFile& settings);
    // Replaces the section's entries by the list, the section keeping its place; an empty list
    // removes the section.
    void Write(SettingsFile& settings) const;
    // Writes the list into the settings file as it is on disk now, where only the section changes
    // (SettingsFile::SaveOwnPart). Throws SettingsError, writing nothing, when the file cannot be
    // read completely or cannot be written.
    void Save(SettingsFile& settings) const;

    // Puts directory first; an entry already present moves there, and the oldest one beyond ten is
    // dropped. A trailing separator is ignored. Returns true when the list changed.
    bool Add(const std::string& directory);
    // Returns true when directory was in the list.
    bool Remove(const std::string& directory);
    void Clear() { entries_.clear(); }

    const std::vector<std::string>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

    // The menu text of the entry at index (from 0): "&1 /data/brewer" .. "&10 ..."; an ampersand of the
    // directory is doubled so that it shows as itself.
    static std::string MenuText(std::size_t index, const std::string& directory);

private:
    std::vector<std::string> entries_;
};

}  // namespace quorvane
