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

// How a single agrees with the reference at one pair of the transfer: relative differences in
// percent before and after the correction with the stray-light model the transfer fitted.
struct StrayLightAgreementPoint {
    double SlantOzone = 0;  // reference ozone times the instrument's air mass, DU
    double Before = 0;      // (ozone - reference) / reference x 100
    double After = 0;       // the same with the ozone corrected for stray light
};

class NewConstantsTable {
public:
    struct Entry {
        InstrumentConstants Constants{};  // the instrument's first file's constants with the new values
        InstrumentConstants Previous{};   // the same constants before the transfer
        std::string InstrumentText;       // as the file names give it, e.g. "033"
        std::string Directory;            // of the instrument's first file
        DateTime FirstDay = 0;            // date of the instrument's first file in the transfer
        DateTime LastDay = 0;             // date of the instrument's last file in the transfer
        std::string NoStrayLightFit;      // a single's transfer found no stray-light model: why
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
