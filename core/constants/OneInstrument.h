// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One instrument of the database: its number, how its data is drawn, the ND-filter ETC corrections
// and its calibrations in order of the moment from which each is in force.
#include <array>
#include <memory>
#include <vector>

#include "constants/InstrumentConstants.h"

namespace quorvane {

class OneInstrument {
public:
    // Point symbols and line styles the indexes Symbol, LineOld and LineNew refer to.
    static constexpr std::array<const char*, 8> kSymbols{"Rectangle", "Circle", "Triangle", "DownTriangle",
                                                         "Cross",     "DiagCross", "Star", ""};
    static constexpr std::array<const char*, 6> kLineStyles{"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear"};

    explicit OneInstrument(int number = 0) : Number(number) {}

    int Number = 0;               // 1..500
    int StoredCalibrations = 0;   // calibrations the settings file held for it
    std::array<int, 6> NdETC{};   // ETC corrections of ND filters 1..5; slot 0 stays 0
    int Colour = 1;               // 0xBBGGRR
    int Symbol = 0;               // index into kSymbols
    int LineOld = 0;              // index into kLineStyles: the data as read
    int LineNew = 0;              // ... and as recalculated
    bool Saved = false;           // attributes and calibrations are in the settings file as they are

    int CalibrationCount() const { return static_cast<int>(calibrations_.size()); }
    // The calibration at a list index 0..CalibrationCount()-1; the reference stays valid until
    // the calibration is removed.
    InstrumentConstants& CalibrationAt(int index) { return *calibrations_.at(static_cast<std::size_t>(index)); }
    const InstrumentConstants& CalibrationAt(int index) const {
        return *calibrations_.at(static_cast<std::size_t>(index));
    }

    // Appends a copy of the record; sorts the calibrations when `sort` is set. Returns the new one.
    InstrumentConstants& AddCalibration(const InstrumentConstants& record, bool sort);
    // Removes the calibration at a list index; an index outside the list (-1: none chosen) does
    // nothing. False when nothing was removed.
    bool RemoveCalibration(int index);
    // Orders the calibrations by StartingDate, ascending.
    void SortCalibrations();

private:
    // Held by pointer so that references handed out stay valid while the list is sorted.
    std::vector<std::unique_ptr<InstrumentConstants>> calibrations_;
};

}  // namespace quorvane
