// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What "Watch for changes in these b-files" compares: the sizes of the processed B-files, taken at the
// first change notification and compared at every later one (DirChangeChangeNotify).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class ProcessedFileStatuses {
public:
    // The size of the file at path; nothing when it cannot be taken (the file is missing).
    using SizeOf = std::optional<std::uintmax_t> (*)(const std::string& path);

    explicit ProcessedFileStatuses(SizeOf sizeOf = &FileSize);

    // DirChangeChangeNotify over the processed files, paths[i] being file number i + 1. The first
    // notification (after start or Forget) remembers every file's size and asks for nothing. Later
    // ones return the index of the first file whose size differs from the remembered one, remembering
    // its new size; the caller then reprocesses all files. A file that was not processed at the last
    // pass (a new file number, or another file in its slot) is remembered without counting as changed;
    // a file that cannot be found now does not count as changed either.
    std::optional<std::size_t> DirChangeChangeNotify(const std::vector<std::string>& paths);

    // "Clear graph": the next notification remembers again.
    void Forget();
    bool Remembering() const { return !statuses_.has_value(); }

    static std::optional<std::uintmax_t> FileSize(const std::string& path);

private:
    struct Status {
        std::string Path;
        std::optional<std::uintmax_t> Size;
    };
    SizeOf sizeOf_;
    std::optional<std::vector<Status>> statuses_;
};

}  // namespace quorvane
