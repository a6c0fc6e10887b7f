// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument and calibration database: every instrument the user works with, sorted by number,
// each with its calibrations. Kept in the settings file beside the options: [Instruments] lists the
// numbers, [NNN] holds an instrument's attributes and [Instrument#NNNCalibrationMMM] its
// calibrations.
#include <array>
#include <map>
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

// An instrument as the settings file held it when the database last read or wrote it: the keys of
// its section as they stood, and the database values of its calibrations (with the text of a start
// that did not read), which do not depend on how the numbers were spelled.
struct StoredInstrument {
    struct Calibration {
        DateTime StartingDate = 0;
        std::string UnreadStart;
        int CalR5 = 0;
        int CalR6 = 0;
        double NewO3ETC = 0;
        double NewSO2ETC = 0;
        double TimeCorrection = 0;
        std::array<std::string, 7> Files;
        StrayLightModel StrayLightFit{};
        std::array<double, 6> StraySlits{};
        bool operator==(const Calibration&) const = default;
    };
    std::string Section;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::vector<Calibration> Calibrations;
    bool operator==(const StoredInstrument&) const = default;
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
    bool TookInChanges = false;  // the last write took in what other programs had saved
    std::array<int, kMaxNumber> Numbers{};         // instrument numbers in list order
    std::array<int, kMaxNumber + 1> Position{};    // list position by number; kAbsent when absent

    // Replaces the database by the one in the settings document, reporting progress; then normalises
    // [Instruments] in the document (sorted Index keys, no repeated or out-of-range numbers). Returns
    // a line for the user for each value that cannot be read (a calibration's StartingDate that is
    // no moment: that calibration is left out of the choice of calibrations).
    std::vector<std::string> LoadDatabase(SettingsFile& settings, UserInterface& ui);
    // With the settings file's lock held: copies the settings file to its backup beside it
    // (Quorvane.bak), takes in what other programs saved into the file since this database read or
    // wrote it (MergeSavedElsewhere), then writes the database into the file as it is on disk now
    // (SettingsFile::SaveOwnPart): [Instruments] and the sections of the instruments it rewrites
    // change, everything else stays as there. Returns the lines for the user about values the merge
    // could not read. Throws SettingsError when the lock, the backup or the save fails; the database
    // then still counts as not saved.
    std::vector<std::string> SaveDatabase(SettingsFile& settings, UserInterface& ui);
    // The writing part of SaveDatabase: merges what the document holds (MergeSavedElsewhere), then
    // writes the database into it; nothing saved.
    void WriteDatabase(SettingsFile& settings, UserInterface& ui);

    // Takes in what other programs saved into the settings document since this database read or
    // wrote the file: it compares each instrument in the document with the instrument as it was
    // then. An instrument this program has not changed since (Saved) is taken as the document now
    // holds it, a new one is added, one removed there goes; an instrument changed here keeps its
    // attributes and calibrations and gains the calibrations added there. An instrument removed here
    // stays removed. Records of calibrations that stay the same are kept, so references to them stay
    // valid; records that go are kept alive for the processed files that refer to them. Returns the
    // lines for the user about values that cannot be read, and sets `changed` when the database changed.
    std::vector<std::string> MergeSavedElsewhere(const SettingsFile& settings, bool& changed);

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
    // Removes the instrument at a list position; its sections stay in the settings file, and its
    // calibrations stay alive for the files processed with them.
    void RemoveInstrumentAt(int position);

    // The calibration in force for a B-file of that instrument dated `date` (the file's midnight) and
    // the next one: the last calibration starting on or before the date (the first one when all start
    // later); the next is the one after it, or itself for the last calibration.
    CalibrationChoice SelectCalibration(int number, DateTime date);

private:
    void SortAndIndex();
    // The instrument as the settings document holds it under sectionName (not added to the list).
    std::unique_ptr<OneInstrument> ReadInstrument(const SettingsFile& settings, int number,
                                                  const std::string& sectionName);
    void LoadInstrument(const SettingsFile& settings, int number, const std::string& sectionName);
    void SaveInstrument(SettingsFile& settings, OneInstrument& instrument);
    // Another program changed a listed instrument this program holds: takes it over or adds the
    // calibrations added there.
    void MergeInstrument(const SettingsFile& settings, int number, const std::string& sectionName,
                         const StoredInstrument* before, const StoredInstrument& now);
    // The instruments as the settings document now holds them, for telling later changes made elsewhere.
    void RememberStored(const SettingsFile& settings);
    // Removes the instrument at a list position, keeping it alive for the processed files.
    void RetireInstrumentAt(int position);

    std::vector<std::unique_ptr<OneInstrument>> list_;
    std::unique_ptr<OneInstrument> placeholder_;
    std::map<int, StoredInstrument> stored_;  // by instrument number
    // Instruments removed from the list; processed files may still point to their calibrations.
    std::vector<std::unique_ptr<OneInstrument>> retired_;
    std::vector<std::string> problems_;  // collected while instruments are read
};

}  // namespace quorvane
