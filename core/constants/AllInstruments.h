// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument and calibration database: every instrument the user works with, sorted by number,
// each with its calibrations. Kept in the settings file beside the options: [Instruments] lists the
// numbers, [NNN] holds an instrument's attributes and [Instrument#NNNCalibrationMMM] its
// calibrations.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/DateTime.h"
#include "constants/OneInstrument.h"

namespace quorvane {

class SettingsFile;
class UserInterface;

// The calibration in force for a day and the one after it (used for interpolation); both null when
// nothing is chosen.
struct CalibrationChoice {
    InstrumentConstants* InForce = nullptr;
    InstrumentConstants* Next = nullptr;
};

class AllInstruments {
public:
    static constexpr int kMaxNumber = 500;  // instrument numbers are 1..500
    static constexpr int kAbsent = -99;     // Position of a number not in the database

    AllInstruments();
    ~AllInstruments();
    AllInstruments(const AllInstruments&) = delete;
    AllInstruments& operator=(const AllInstruments&) = delete;

    bool Unchanged = true;  // as loaded or saved; cleared by every edit
    bool SaveAll = false;   // the next save rewrites every instrument in full
    int StoredCount = 0;    // instruments [Instruments] listed when loaded (or last saved)
    std::array<int, kMaxNumber> Numbers{};         // instrument numbers in list order
    std::array<int, kMaxNumber + 1> Position{};    // list position by number; kAbsent when absent

    // Replaces the database by the one in the settings document, reporting progress; then normalises
    // [Instruments] in the document (sorted Index keys, no repeated or out-of-range numbers).
    void LoadDatabase(SettingsFile& settings, UserInterface& ui);
    // Copies the settings file to Quorvane.bak beside it, then writes the database into the settings
    // file as it is on disk now (SettingsFile::SaveOwnPart): [Instruments] and the sections of the
    // instruments it rewrites change, everything else stays as there. Throws SettingsError when the
    // backup or the save fails; the database then still counts as not saved.
    void SaveDatabase(SettingsFile& settings, UserInterface& ui);
    // The writing part of SaveDatabase: the database into the settings document, nothing saved.
    // Instruments the document lists that this database neither holds nor held when it was loaded
    // or last saved (another program added them meanwhile) stay listed, under their section names.
    void WriteDatabase(SettingsFile& settings, UserInterface& ui);

    int Count() const { return static_cast<int>(list_.size()); }
    OneInstrument& InstrumentAt(int position) { return *list_.at(static_cast<std::size_t>(position)); }
    const OneInstrument& InstrumentAt(int position) const { return *list_.at(static_cast<std::size_t>(position)); }
    int NumberAt(int position) const { return Numbers.at(static_cast<std::size_t>(position)); }
    bool Contains(int number) const { return number >= 0 && number <= kMaxNumber && Position[number] != kAbsent; }

    // The instrument with that number, or the placeholder instrument (no calibrations, never stored)
    // with its Number set to the number asked for.
    OneInstrument& FindInstrument(int number);
    // Adds an instrument without calibrations (the caller has checked that the number is 1..500 and
    // not present), keeps the list sorted, marks it not Saved and the database changed.
    OneInstrument& AddInstrument(int number);
    // Removes the instrument at a list position; its sections stay in the settings file.
    void RemoveInstrumentAt(int position);

    // The calibration in force for a B-file of that instrument dated `date` (the file's midnight) and
    // the next one: the last calibration starting on or before the date (the first one when all start
    // later); the next is the one after it, or itself for the last calibration.
    CalibrationChoice SelectCalibration(int number, DateTime date);

private:
    void SortAndIndex();
    // The numbers and section names [Instruments] gets: this database's instruments and those another
    // program listed in the document, ascending.
    std::vector<std::pair<int, std::string>> IndexToWrite(const SettingsFile& settings);
    // The instruments as the settings file now lists them, for telling another program's additions.
    void RememberStoredNumbers();
    void LoadInstrument(SettingsFile& settings, int number, const std::string& sectionName);
    void SaveInstrument(SettingsFile& settings, OneInstrument& instrument);

    std::vector<std::unique_ptr<OneInstrument>> list_;
    std::unique_ptr<OneInstrument> placeholder_;
    std::vector<int> storedNumbers_;  // ascending
};

}  // namespace quorvane
