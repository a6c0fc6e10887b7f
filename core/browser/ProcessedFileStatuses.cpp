// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/ProcessedFileStatuses.h"

#include <filesystem>
#include <system_error>

namespace quorvane {

ProcessedFileStatuses::ProcessedFileStatuses(SizeOf sizeOf) : sizeOf_(sizeOf) {}

std::optional<std::uintmax_t> ProcessedFileStatuses::FileSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

std::optional<std::size_t> ProcessedFileStatuses::DirChangeChangeNotify(const std::vector<std::string>& paths) {
    std::vector<Status> now;
    now.reserve(paths.size());
    for (const std::string& path : paths) now.push_back({path, sizeOf_(path)});

    if (!statuses_) {
        statuses_ = std::move(now);
        return std::nullopt;
    }
    std::vector<Status>& remembered = *statuses_;
    std::optional<std::size_t> changed;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (i >= remembered.size() || remembered[i].Path != now[i].Path) {
            // Processed since the last pass: its size now is where watching starts.
            if (i >= remembered.size()) remembered.push_back(now[i]);
            else remembered[i] = now[i];
            continue;
        }
        // A file that is missing for the moment (being replaced) keeps its remembered size.
        if (!changed && now[i].Size && remembered[i].Size != now[i].Size) {
            changed = i;
            remembered[i] = now[i];
        }
    }
    remembered.resize(now.size());
    return changed;
}

void ProcessedFileStatuses::Forget() { statuses_.reset(); }

}  // namespace quorvane
