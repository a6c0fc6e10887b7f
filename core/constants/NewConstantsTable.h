// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The new constants a calibration transfer computed, by instrument number, and the list of the
// instruments that received them, as the Calibration page offers them.
#include <map>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "constants/InstrumentConstants.h"

namespace quorvane {

class NewConstantsTable {
public:
    struct Entry {
        InstrumentConstants Constants{};  // the instrument's first file's constants with the new values
        std::string InstrumentText;       // as the file names give it, e.g. "033"
        DateTime LastDay = 0;             // date of the instrument's last file in the transfer
    };

    // Enters (or replaces) the instrument's constants; a new instrument joins the end of the list.
    void Set(int instrument, const Entry& entry);
    // nullptr for an instrument without new constants.
    const Entry* At(int instrument) const;
    // The instrument texts in the order they received new constants.
    const std::vector<std::string>& Instruments() const { return instruments_; }
    bool Empty() const { return instruments_.empty(); }
    void Clear();

private:
    std::map<int, Entry> entries_;
    std::vector<std::string> instruments_;
};

}  // namespace quorvane
