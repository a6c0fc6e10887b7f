// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A block of a B-file that the reader passed over as damaged: the line the error log gets for it,
// and its kind, time and cause for the run's messages.
#include <string>

namespace quorvane {

struct DroppedBlock {
    // "File PATH: ds block at 10:20:30 not read: cut short after 3 of 5 records"
    std::string LogLine;
    std::string Kind;  // "ds"
    // Why, with the time of its first record when one was read:
    // "at 10:20:30, cut short after 3 of 5 records".
    std::string Reason;
    // The instrument ended the block before all its records; otherwise a record, its summary line
    // or its closing comment does not read.
    bool CutShort = false;

    // What happened, the same words for the same cause in every file: "ds block cut short",
    // "ds block damaged".
    std::string WhatHappened() const { return Kind + (CutShort ? " block cut short" : " block damaged"); }
};

}  // namespace quorvane
