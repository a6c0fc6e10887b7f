// SPDX-License-Identifier: GPL-3.0-or-later
#include "bfile/RecordRoom.h"

#include <memory>

#include "run/RunContext.h"

namespace quorvane {

// Room is matched by exact capacity, so a block of 5 records takes only a list given back with
// capacity 5; the list comes back with its old records still in it.
std::vector<Scans> RecordRoom::Take(int count) {
    if (count <= 0) return {};
    const auto found = spare_.find(static_cast<std::size_t>(count));
    if (found == spare_.end() || found->second.empty()) return {};
    std::vector<Scans> room = std::move(found->second.back());
    found->second.pop_back();
    recordsKept_ -= room.capacity();
    return room;
}

void RecordRoom::Give(std::vector<Scans>&& records) {
    const std::size_t capacity = records.capacity();
    // Lists with no capacity, or that would lift the total above kMostRecordsKept, are not kept.
    if (capacity == 0 || recordsKept_ + capacity > kMostRecordsKept) return;
    recordsKept_ += capacity;
    spare_[capacity].push_back(std::move(records));
}

// Reused comments are cleared so no text, time or header of an earlier file carries over.
std::unique_ptr<TComment> RecordRoom::TakeComment() {
    if (spareComments_.empty()) return std::make_unique<TComment>();
    std::unique_ptr<TComment> comment = std::move(spareComments_.back());
    spareComments_.pop_back();
    comment->Clear();
    return comment;
}

void RecordRoom::GiveComments(std::vector<std::unique_ptr<TComment>>& comments) {
    for (std::unique_ptr<TComment>& comment : comments) {
        // Past the limit the remaining comments are released by the clear below; null entries are
        // skipped.
        if (spareComments_.size() >= kMostCommentsKept) break;
        if (comment) spareComments_.push_back(std::move(comment));
    }
    comments.clear();
}

RecordRoom& RecordRoomOf(RunContext& run) {
    if (!run.Records) run.Records = std::make_shared<RecordRoom>();
    return *run.Records;
}

}  // namespace quorvane
