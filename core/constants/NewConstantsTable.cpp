// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/NewConstantsTable.h"

#include <algorithm>

namespace quorvane {

void NewConstantsTable::Set(int instrument, const Entry& entry) {
    // The list is searched linearly by text, so a text already listed keeps its first position
    // while the entry itself is replaced by number.
    if (std::find(instruments_.begin(), instruments_.end(), entry.InstrumentText) == instruments_.end())
        instruments_.push_back(entry.InstrumentText);
    entries_[instrument] = entry;
}

const NewConstantsTable::Entry* NewConstantsTable::At(int instrument) const {
    const auto found = entries_.find(instrument);
    // Map nodes do not move when other instruments are inserted, so the pointer stays valid until
    // Clear.
    return found == entries_.end() ? nullptr : &found->second;
}

void NewConstantsTable::Clear() {
    entries_.clear();
    instruments_.clear();
}

}  // namespace quorvane
