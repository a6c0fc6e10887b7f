// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One instrument of the database: its number, how its data is drawn, the ND-filter ETC corrections
// and its calibrations in order of the moment from which each is in force.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "constants/InstrumentConstants.h"

namespace quorvane {

class OneInstrument {
public:
    // Point symbols and line styles the indexes Symbol, LineOld and LineNew refer to.
    static constexpr std::array<const char*, 8> kSymbols{"Rectangle", "Circle", "Triangle", "DownTriangle",
                                                         "Cross",     "DiagCross", "Star", ""};
    static constexpr std::array<const char*, 6> kLineStyles{"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear"};

    // A calibration whose StartingDate in the settings file does not read as a moment ("43101.5x"):
    // it is left out of the choice of the calibration in force, and the texts found are written back
    // as they are, until its start is set anew (its StartingDate then differs from Placeholder).
    struct UnreadStart {
        std::string StartingDate;                    // the text found
        std::optional<std::string> StartingDateStr;  // the date text beside it, when there was one
        DateTime Placeholder = 0;                    // the StartingDate the record got in its place
    };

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
    // The calibration at a list index 0..CalibrationCount()-1. The reference stays valid as long as
    // the instrument lives, also after the calibration was removed (files processed with it still
    // refer to it).
    InstrumentConstants& CalibrationAt(int index) { return *calibrations_.at(static_cast<std::size_t>(index)).Record; }
    const InstrumentConstants& CalibrationAt(int index) const {
        return *calibrations_.at(static_cast<std::size_t>(index)).Record;
    }

    // Appends a copy of the record; sorts the calibrations when `sort` is set. Returns the new one.
    InstrumentConstants& AddCalibration(const InstrumentConstants& record, bool sort);
    // Removes the calibration at a list index; an index outside the list (-1: none chosen) does
    // nothing. False when nothing was removed.
    bool RemoveCalibration(int index);
    // Orders the calibrations by StartingDate, ascending.
    void SortCalibrations();

    // Marks a calibration of this instrument as one whose start did not read.
    void MarkStartUnread(const InstrumentConstants& calibration, UnreadStart unread);
    // The unread start of the calibration at index; nullptr when its start reads or was set anew.
    const UnreadStart* UnreadStartAt(int index) const;

    // Takes over the attributes and calibrations of `stored` (the instrument as the settings file now
    // holds it). The record of a calibration whose database values stay the same is kept, with the
    // files loaded into it, so references to it stay valid; the others go as removed ones do.
    void TakeOver(OneInstrument& stored);

private:
    struct Calibration {
        std::unique_ptr<InstrumentConstants> Record;  // by pointer: references survive sorting
        std::optional<UnreadStart> Unread;
    };
    std::vector<Calibration> calibrations_;
    // Removed calibrations, kept for the day headers of processed files that still point to them.
    std::vector<std::unique_ptr<InstrumentConstants>> removed_;
};

// The values a calibration has in the database (the keys of its settings section), not the ones
// loaded from its files: what tells whether two records are the same calibration.
bool SameDatabaseValues(const InstrumentConstants& a, const InstrumentConstants& b);

}  // namespace quorvane
