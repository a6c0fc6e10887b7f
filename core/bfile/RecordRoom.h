// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Room for the records of observation blocks and for comments, handed from file to file within a
// run: once a day is complete its blocks give their records back and the comments nothing shows go,
// and the next file takes the room instead of asking the heap afresh. Records are kept by the
// number of records the room holds.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bfile/Scans.h"
#include "bfile/TComment.h"

namespace quorvane {

class RunContext;

class RecordRoom {
public:
    // Room for exactly count records when such room was given back (its records are to be
    // overwritten), else an empty list.
    std::vector<Scans> Take(int count);
    // Keeps the room of released records for a later block, up to a limit.
    void Give(std::vector<Scans>&& records);

    // A comment as new: one given back, or else a fresh one.
    std::unique_ptr<TComment> TakeComment();
    // Keeps released comments for later ones, up to a limit; hands back an empty list.
    void GiveComments(std::vector<std::unique_ptr<TComment>>& comments);

private:
    static constexpr std::size_t kMostRecordsKept = 1 << 14;  // about 9 MB of records
    static constexpr std::size_t kMostCommentsKept = 1 << 13;

    std::vector<std::unique_ptr<TComment>> spareComments_;
    std::unordered_map<std::size_t, std::vector<std::vector<Scans>>> spare_;
    std::size_t recordsKept_ = 0;
};

// The run's record room, created on first use.
RecordRoom& RecordRoomOf(RunContext& run);

}  // namespace quorvane
