// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/OneInstrument.h"

#include <algorithm>

namespace quorvane {

InstrumentConstants& OneInstrument::AddCalibration(const InstrumentConstants& record, bool sort) {
    calibrations_.push_back(std::make_unique<InstrumentConstants>(record));
    InstrumentConstants& added = *calibrations_.back();
    if (sort) SortCalibrations();
    return added;
}

bool OneInstrument::RemoveCalibration(int index) {
    if (index < 0 || index >= CalibrationCount()) return false;
    calibrations_.erase(calibrations_.begin() + index);
    return true;
}

void OneInstrument::SortCalibrations() {
    // Ordered by the exact start moment, a stable order: calibrations less than a day apart may come
    // in either order, and ordering by the exact moment is one of them that every sort honours.
    std::stable_sort(calibrations_.begin(), calibrations_.end(),
                     [](const auto& a, const auto& b) { return a->StartingDate < b->StartingDate; });
}

}  // namespace quorvane
