// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/SettingsFile.h"

#include <SimpleIni.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/CaseInsensitive.h"

namespace quorvane {

// Held behind a pointer so a move takes the whole document at once; Load, LoadText, Parse and
// SaveOwnPart swap in a fresh one.
struct SettingsFile::Document {
    CSimpleIniA ini{false, false, false};  // not UTF-8, no multi-keys, no multi-line values
    // No spaces around "=", so entries are written as key=value.
    Document() { ini.SetSpaces(false); }
};

namespace {

// Strips spaces, tabs and line ends at both ends; all-blank text gives an empty string, which the
// typed reads treat like a missing value.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Gives e.g. Cannot write the settings file "<path>": followed by the system's text for the error
// number.
std::string SystemError(const std::string& what, const std::string& path, int error) {
    return what + " \"" + path + "\": " + std::strerror(error);
}

std::vector<std::string> InLoadOrder(CSimpleIniA::TNamesDepend names) {
    // SimpleIni returns the names in no useful order; sorting by LoadOrder gives file order, with
    // inserted names after loaded ones.
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> result;
    for (const auto& name : names) result.emplace_back(name.pItem);
    return result;
}

// Writes all of fd; false on a write error.
bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // write may take fewer bytes than asked; the loop carries on from where it stopped and
        // retries a call interrupted by a signal.
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Flushes the directory entry so a rename survives a crash; if the directory cannot be opened the
// sync is skipped silently.
void SyncDirectory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Temporary files are "<file name>.tmp." and six letters or digits, beside the file they replace.
constexpr const char* kTemporaryInfix = ".tmp.";
// Matches the six X's that mkstemp replaces in WriteFileAtomically.
constexpr std::size_t kTemporaryRandomLength = 6;

// The text after the last '/', or the whole path when there is none.
std::string FileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Exact shape only: for settings.ini, "settings.ini.tmp.a1B2c3" counts, while
// "settings.ini.tmp.a1B2" or "settings.ini.tmp.a1B2c!" do not, so no unrelated file is taken for a
// temporary.
bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
    const std::string prefix = fileName + kTemporaryInfix;
    if (name.size() != prefix.size() + kTemporaryRandomLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Modification time to the nanosecond, comparable with the time the lock was taken.
std::chrono::system_clock::time_point LastChanged(const struct stat& info) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(info.st_mtim.tv_sec) +
                                                                        std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

// Removes the temporary files of path that a program killed while saving left beside it: while the
// lock is held no other save has one open, so those last changed before it was taken are orphans.
void RemoveLeftTemporaries(const std::string& path, std::chrono::system_clock::time_point lockTaken) {
    const std::string directory = DirectoryOf(path);
    const std::string fileName = FileNameOf(path);
    DIR* listing = opendir(directory.c_str());
    // An unreadable directory leaves any temporaries in place.
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryOf(name, fileName)) continue;
        const std::string temporary = directory + "/" + name;
        struct stat info {};
        // lstat does not follow links, so only regular files are ever removed.
        if (lstat(temporary.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // A temporary changed at or after the lock was taken is kept.
        if (LastChanged(info) < lockTaken) unlink(temporary.c_str());
    }
    closedir(listing);
}

// Replaces path by content: a temporary file beside it is written, synced and renamed over it. The
// caller holds the lock of path; a failure removes the temporary file and leaves path as it was.
void WriteFileAtomically(const std::string& path, const std::string& content) {
    const std::string directory = DirectoryOf(path);
    // mkstemp needs the directory to exist.
    CreateSettingsDirectory(directory);
    std::string temporary = path + kTemporaryInfix + std::string(kTemporaryRandomLength, 'X');
    // mkstemp fills the X's in temporary with a unique suffix and opens the file exclusively.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) throw SettingsError(SystemError("Cannot write the settings file", path, errno));

    struct stat old {};
    // Keeps the permission bits of the file being replaced; a new file gets 0644.
    const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : mode_t{0644};
    fchmod(fd, mode);
    // The data is synced before the rename so the name never points at content not yet on disk.
    const bool written = WriteAll(fd, content) && fsync(fd) == 0;
    // Captured before close, which may change errno.
    const int writeError = errno;
    if (close(fd) != 0 || !written) {
        // When writing succeeded only close failed, so close's errno is reported.
        const int error = written ? errno : writeError;
        unlink(temporary.c_str());
        throw SettingsError(SystemError("Cannot write the settings file", path, error));
    }
    // Temporary and target share a directory, so rename replaces the target in one step and
    // readers see either the old file or the new one.
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        throw SettingsError(SystemError("Cannot replace the settings file", path, renameError));
    }
    // Reached only after a successful rename.
    SyncDirectory(directory);
}

// Takes the lock of path and clears away what killed saves of it and of its backup left.
class LockedForSaving {
public:
    // The lock member is built before the body runs, so both cleanups happen with it taken; the
    // backup's temporaries are cleared too, since the backup is written through the same temporary
    // scheme.
    LockedForSaving(const std::string& path, std::chrono::milliseconds wait) : lock_(path, wait) {
        RemoveLeftTemporaries(path, lock_.TakenAt());
        RemoveLeftTemporaries(BackupPathFor(path), lock_.TakenAt());
    }

private:
    SettingsLock lock_;
};

// Lines that are neither blank, a comment, a [section] nor a key=value line: their number and the
// 1-based number of the first of them.
std::pair<int, int> LinesThatAreNoSettings(const std::string& content) {
    int count = 0;
    int first = 0;
    int number = 0;
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string text = Trimmed(line);
        // Any '=' anywhere makes the line a key line.
        if (text.empty() || text[0] == ';' || text[0] == '#' || text.find('=') != std::string::npos) continue;
        // The brackets must enclose the whole trimmed line: "[s" counts as no setting.
        if (text.front() == '[' && text.back() == ']') continue;
        if (++count == 1) first = number;
    }
    return {count, first};
}

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& content) {
    struct stat info {};
    // Missing only when stat reports ENOENT; a directory or any other error is Failed, so callers
    // never take an unreadable file for an absent one. content is set only on Read.
    if (stat(path.c_str(), &info) != 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    if (!S_ISREG(info.st_mode)) return ReadResult::Failed;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::Failed;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return ReadResult::Failed;
    content = buffer.str();
    return ReadResult::Read;
}

}  // namespace

// Starts from an empty document, which the path constructor then replaces through Load.
SettingsFile::SettingsFile() : doc_(std::make_unique<Document>()) {}

SettingsFile::SettingsFile(std::string path) : SettingsFile() { Load(path); }

SettingsFile::~SettingsFile() = default;
SettingsFile::SettingsFile(SettingsFile&&) noexcept = default;
SettingsFile& SettingsFile::operator=(SettingsFile&&) noexcept = default;

bool SettingsFile::Load(const std::string& path) {
    // All state is reset before reading, so a failed load keeps no text or flag of an earlier
    // file.
    doc_ = std::make_unique<Document>();
    path_ = path;
    loadProblem_.clear();
    diskText_.reset();
    savedIntoChangedFile_ = false;
    std::string content;
    switch (ReadWholeFile(path, content)) {
        // diskText_ stays empty, which ChangedElsewhere and SaveOwnPart take to mean the file did
        // not exist.
        case ReadResult::Missing: return true;  // no settings yet: all defaults
        case ReadResult::Failed:
            loadProblem_ = "Cannot read the settings file \"" + path + "\"";
            return false;
        case ReadResult::Read: break;
    }
    // Kept before parsing, so a file with stray lines still counts as read for ChangedElsewhere.
    diskText_ = content;
    return Parse(std::move(content));
}

bool SettingsFile::LoadText(std::string content) {
    // Unlike Load, path_, diskText_ and savedIntoChangedFile_ are left as they were.
    doc_ = std::make_unique<Document>();
    loadProblem_.clear();
    return Parse(std::move(content));
}

bool SettingsFile::Parse(std::string content) {
    // A stray NUL byte would end the parse early and lose the rest of the file on the next save.
    std::erase(content, '\0');
    // On a parse error the partial document is discarded and an empty one takes its place.
    if (doc_->ini.LoadData(content) < 0) {
        loadProblem_ = "The settings file \"" + path_ + "\" is damaged; its settings were not used";
        doc_ = std::make_unique<Document>();
        return false;
    }
    const auto [count, first] = LinesThatAreNoSettings(content);
    if (count == 0) return true;
    loadProblem_ = "The settings file \"" + path_ + "\" holds " + std::to_string(count) +
                   (count == 1 ? " line" : " lines") + " that " + (count == 1 ? "is" : "are") +
                   " no setting (the first is line " + std::to_string(first) + "); " +
                   (count == 1 ? "it was" : "they were") + " passed over";
    return false;
}

bool SettingsFile::HasSection(const std::string& section) const {
    return doc_->ini.GetSection(section.c_str()) != nullptr;
}

bool SettingsFile::HasKey(const std::string& section, const std::string& key) const {
    // A null default separates a missing key from one set to an empty value.
    return doc_->ini.GetValue(section.c_str(), key.c_str(), nullptr) != nullptr;
}

bool SettingsFile::GetBool(const std::string& section, const std::string& key, bool defaultValue) const {
    // " Yes " trims and lowers to "yes" and gives true; "maybe" or an empty value gives the
    // default.
    const std::string text = Lowered(Trimmed(GetString(section, key, "")));
    if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return false;
    return defaultValue;
}

long SettingsFile::GetInt(const std::string& section, const std::string& key, long defaultValue) const {
    const std::string text = Trimmed(GetString(section, key, ""));
    // from_chars rejects a leading '+', so it is skipped here: "+42" reads as 42.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    long value = 0;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // The whole text must be consumed and fit a long: "12x" and a number beyond long's range both
    // give the default.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return defaultValue;
    return value;
}

double SettingsFile::GetReal(const std::string& section, const std::string& key, double defaultValue) const {
    const std::string text = Trimmed(GetString(section, key, ""));
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    double value = 0;
    // from_chars reads the number the same way whatever the locale.
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return defaultValue;
    return value;
}

std::string SettingsFile::GetString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const {
    const char* value = doc_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return value != nullptr ? std::string(value) : defaultValue;
}

void SettingsFile::SetBool(const std::string& section, const std::string& key, bool value) {
    SetString(section, key, value ? "1" : "0");
}

void SettingsFile::SetInt(const std::string& section, const std::string& key, long value) {
    SetString(section, key, std::to_string(value));
}

void SettingsFile::SetReal(const std::string& section, const std::string& key, double value) {
    char buffer[64];
    // Without a format, to_chars gives the shortest text that reads back as the same double, e.g.
    // 0.1 as "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetString(section, key, std::string(buffer, result.ptr));
}

void SettingsFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
    // A new key is appended to its section, and a missing section is created.
    doc_->ini.SetValue(section.c_str(), key.c_str(), value.c_str());
}

bool SettingsFile::RemoveKey(const std::string& section, const std::string& key) {
    // The false keeps the section even when its last key goes, which lets ClearSection keep the
    // section's place.
    return doc_->ini.Delete(section.c_str(), key.c_str(), false);
}

bool SettingsFile::RemoveSection(const std::string& section) {
    // A null key removes the section with all its keys.
    return doc_->ini.Delete(section.c_str(), nullptr, true);
}

void SettingsFile::ClearSection(const std::string& section) {
    // Keys returns a copy of the names, so removing while looping is unaffected by the deletions.
    for (const std::string& key : Keys(section)) RemoveKey(section, key);
}

std::vector<std::string> SettingsFile::Sections() const {
    CSimpleIniA::TNamesDepend names;
    doc_->ini.GetAllSections(names);
    return InLoadOrder(names);
}

std::vector<std::string> SettingsFile::Keys(const std::string& section) const {
    CSimpleIniA::TNamesDepend names;
    doc_->ini.GetAllKeys(section.c_str(), names);
    return InLoadOrder(names);
}

std::string SettingsFile::ToText() const {
    std::string text;
    // Uses the key=value style set in Document.
    doc_->ini.Save(text);
    return text;
}

void SettingsFile::Save() {
    if (path_.empty()) throw SettingsError("The settings file has no path");
    LockedForSaving locked(path_, lockWait_);
    // The text is taken with the lock held, right before the write.
    std::string text = ToText();
    WriteFileAtomically(path_, text);
    // diskText_ becomes what was written, so ChangedElsewhere reports false until another program
    // saves.
    diskText_ = std::move(text);
}

// path_ and diskText_ stay as they were, so Save and ChangedElsewhere still refer to the loaded
// file.
void SettingsFile::SaveAs(const std::string& path) const {
    if (path.empty()) throw SettingsError("The settings file has no path");
    LockedForSaving locked(path, lockWait_);
    WriteFileAtomically(path, ToText());
}

void SettingsFile::SaveOwnPart(const OwnPartWriter& writeOwnPart, BackupFirst backup) {
    if (path_.empty()) throw SettingsError("The settings file has no path");
    LockedForSaving locked(path_, lockWait_);
    // A fresh document reads the file as it is now, under the lock, instead of this document's
    // possibly older copy.
    SettingsFile onDisk;
    // Any load problem, stray lines included, stops the save before anything is written, so the
    // file is never replaced by only the part that could be read.
    if (!onDisk.Load(path_)) throw SettingsError(onDisk.loadProblem_ + ". Nothing was saved into it.");
    // A missing file has no text to copy, so no backup is made then.
    if (backup == BackupFirst::Yes && onDisk.diskText_) WriteFileAtomically(BackupPathFor(path_), *onDisk.diskText_);
    writeOwnPart(onDisk);
    std::string text = onDisk.ToText();
    WriteFileAtomically(path_, text);
    // The text read now against the text this document last knew shows whether another program
    // saved in between; both empty means the file was and still is absent.
    if (onDisk.diskText_ != diskText_) savedIntoChangedFile_ = true;
    // This document then holds exactly the file as written, including other owners' current
    // values.
    doc_ = std::move(onDisk.doc_);
    diskText_ = std::move(text);
}

void SettingsFile::BackupTo(const std::string& backupPath) const {
    if (path_.empty()) throw SettingsError("The settings file has no path");
    LockedForSaving locked(path_, lockWait_);
    std::string content;
    switch (ReadWholeFile(path_, content)) {
        // No file means nothing to back up, and no backup is written.
        case ReadResult::Missing: return;  // nothing saved yet
        case ReadResult::Failed: throw SettingsError("Cannot read the settings file \"" + path_ + "\"");
        case ReadResult::Read: break;
    }
    WriteFileAtomically(backupPath, content);
}

void SettingsFile::Backup() const { BackupTo(BackupPathFor(path_)); }

bool SettingsFile::ChangedElsewhere() const {
    // Once set by SaveOwnPart it stays true until the next Load.
    if (savedIntoChangedFile_) return true;
    std::string content;
    switch (ReadWholeFile(path_, content)) {
        // A vanished file counts as a change only if it existed when last read or written.
        case ReadResult::Missing: return diskText_.has_value();
        case ReadResult::Failed: return false;
        case ReadResult::Read: return !diskText_ || content != *diskText_;
    }
    // Reached only for a value outside the enum.
    return false;
}

}  // namespace quorvane
