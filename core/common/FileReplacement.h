// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file replaced as a whole: the new text goes to a temporary file beside it ("name.XXXXXX"), which
// is synced and renamed over it only when everything was written. A failure (a full disk, a
// read-only directory) leaves the previous file as it was, never an empty or partial one, and the
// temporary file is removed. A path that names no regular file (/dev/null, a terminal, a pipe) is
// written directly; a link is followed, so the file it points to is replaced and the link kept.
#include <string>
#include <string_view>

namespace quorvane {

// Whether the new file is synced to the disk before it takes the old one's place. Without, a killed
// program still leaves the old file or the new one whole; only a power failure may not.
enum class SyncToDisk { Yes, No };

class FileReplacement {
public:
    // Creates the temporary file. Throws FileWriteError when it cannot (the directory is missing or
    // read-only).
    explicit FileReplacement(std::string path, SyncToDisk sync = SyncToDisk::Yes);
    // Removes the temporary file unless Commit succeeded.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const std::string& Path() const { return path_; }

    // Writes text after what was written before. The first failure is kept for Commit; nothing is
    // written after it.
    void Write(std::string_view text);
    // Puts the new file in place of the old one, keeping the old one's permissions (a new file gets
    // those the umask leaves). Throws FileWriteError, the old file intact, when a write, the sync or
    // the rename failed.
    void Commit();

private:
    void Discard();

    std::string path_;       // as given: the name in messages
    std::string target_;     // the file replaced (path_ with its links followed)
    std::string temporary_;  // empty when written directly
    SyncToDisk sync_;
    int fd_ = -1;
    int error_ = 0;  // the first failed write's errno
    bool committed_ = false;
};

// Replaces path by text through a FileReplacement. Throws FileWriteError.
void ReplaceFile(const std::string& path, std::string_view text, SyncToDisk sync = SyncToDisk::Yes);

}  // namespace quorvane
