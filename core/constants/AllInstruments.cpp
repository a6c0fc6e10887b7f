// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/AllInstruments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "common/CaseInsensitive.h"
#include "options/SettingsFile.h"
#include "run/UserInterface.h"

namespace quorvane {

namespace {

const std::string kInstrumentsSection = "Instruments";
const std::string kCountKey = "NumberOfInstruments";
constexpr double kDefaultStartingDate = 20000;  // 3 October 1954
constexpr const char* kNoFile = "---";

std::string ThreeDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}

std::string IndexKey(int oneBasedPosition) { return "Index" + ThreeDigits(oneBasedPosition); }

std::string CalibrationPrefix(const std::string& instrumentSection) {
    return "Instrument#" + instrumentSection + "Calibration";
}

std::string CalibrationSection(const std::string& instrumentSection, int oneBasedIndex) {
    return CalibrationPrefix(instrumentSection) + ThreeDigits(oneBasedIndex);
}

// The numbers n of the names prefix + n (n all digits, "007" is 7) with first <= n <= last, ascending.
// A count the settings file declares is walked through these rather than one by one: an entry that
// is not there reads as defaults, and a damaged count (999999999) must neither hang the loader nor
// fill the memory.
std::vector<int> NumbersPresent(const std::string& prefix, const std::vector<std::string>& names, long first,
                                long last) {
    std::vector<int> numbers;
    for (const std::string& name : names) {
        if (name.size() <= prefix.size() || !BeginsWithIgnoringCase(name, prefix)) continue;
        int number = 0;
        const char* end = name.data() + name.size();
        const auto [stop, error] = std::from_chars(name.data() + prefix.size(), end, number);
        if (error == std::errc() && stop == end && number >= first && number <= last)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// The integer an Index value holds; 0 (never a valid number) when it is not one.
int InstrumentNumberOf(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin) return 0;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || value < 1 || value > AllInstruments::kMaxNumber) return 0;
    return static_cast<int>(value);
}

void ReadCalibration(const SettingsFile& settings, const std::string& section, InstrumentConstants& record) {
    // A date the calendar cannot hold (a hand-edited 1e9, say) counts as unreadable, as a value
    // that is no number does: the calibration could be neither shown nor written back.
    record.StartingDate = settings.GetReal(section, "StartingDate", kDefaultStartingDate);
    if (!IsValidDateTime(record.StartingDate)) record.StartingDate = kDefaultStartingDate;
    record.CalR5 = static_cast<int>(settings.GetInt(section, "CalR5", 0));
    record.CalR6 = static_cast<int>(settings.GetInt(section, "CalR6", 0));
    record.NewO3ETC = settings.GetReal(section, "NewO3ETC", 0);
    record.NewSO2ETC = settings.GetReal(section, "NewSO2ETC", 0);
    record.TimeCorrection = settings.GetReal(section, "TimeCorrection", 0);
    record.IcfFile = settings.GetString(section, "IcfFile", kNoFile);
    record.DcfFile = settings.GetString(section, "DcfFile", kNoFile);
    record.DwlFile = settings.GetString(section, "DwlFile", kNoFile);
    record.ZsFile = settings.GetString(section, "ZsFile", kNoFile);
    record.UvResFile = settings.GetString(section, "UvResFile", kNoFile);
    record.EtcFile = settings.GetString(section, "EtcFile", kNoFile);
    record.AfFile = settings.GetString(section, "AfFile", kNoFile);
}

void WriteCalibration(SettingsFile& settings, const std::string& section, const InstrumentConstants& record) {
    settings.SetString(section, "StartingDateStr", FormatDateTime("mmmm d, yyyy", record.StartingDate));
    settings.SetReal(section, "StartingDate", record.StartingDate);
    settings.SetInt(section, "CalR5", record.CalR5);
    settings.SetInt(section, "CalR6", record.CalR6);
    settings.SetReal(section, "NewO3ETC", record.NewO3ETC);
    settings.SetReal(section, "NewSO2ETC", record.NewSO2ETC);
    settings.SetString(section, "IcfFile", record.IcfFile.Str());
    settings.SetString(section, "DcfFile", record.DcfFile.Str());
    settings.SetString(section, "DwlFile", record.DwlFile.Str());
    settings.SetString(section, "ZsFile", record.ZsFile.Str());
    settings.SetString(section, "UvResFile", record.UvResFile.Str());
    settings.SetString(section, "EtcFile", record.EtcFile.Str());
    settings.SetReal(section, "TimeCorrection", record.TimeCorrection);
    settings.SetString(section, "AfFile", record.AfFile.Str());
}

// Removes the keys Index<first> .. Index<last> of [Instruments].
void RemoveIndexKeys(SettingsFile& settings, long first, long last) {
    for (const int k : NumbersPresent("Index", settings.Keys(kInstrumentsSection), first, last))
        settings.RemoveKey(kInstrumentsSection, IndexKey(k));
}

// An entry of [Instruments]: the instrument number and the section name it is listed under.
struct ListedInstrument {
    int Number;
    std::string Section;
};

// The entries [Instruments] lists up to its declared count, in list order; entries that hold no
// instrument number are left out, repeated ones are kept.
std::vector<ListedInstrument> ListedInstruments(const SettingsFile& settings) {
    const long declared = std::max(0L, settings.GetInt(kInstrumentsSection, kCountKey, 0));
    std::vector<ListedInstrument> listed;
    for (const int k : NumbersPresent("Index", settings.Keys(kInstrumentsSection), 1, declared)) {
        const std::string section = settings.GetString(kInstrumentsSection, IndexKey(k), "000");
        const int number = InstrumentNumberOf(section);
        if (number != 0) listed.push_back({number, section});
    }
    return listed;
}

// What a failed save must put back.
struct SaveState {
    bool Saved;
    int StoredCalibrations;
};

}  // namespace

AllInstruments::AllInstruments() { Position.fill(kAbsent); }

AllInstruments::~AllInstruments() = default;

void AllInstruments::SortAndIndex() {
    std::sort(list_.begin(), list_.end(), [](const auto& a, const auto& b) { return a->Number < b->Number; });
    Position.fill(kAbsent);
    Numbers.fill(0);
    for (int p = 0; p < Count(); ++p) {
        Numbers[static_cast<std::size_t>(p)] = list_[static_cast<std::size_t>(p)]->Number;
        Position[static_cast<std::size_t>(Numbers[static_cast<std::size_t>(p)])] = p;
    }
}

void AllInstruments::LoadInstrument(SettingsFile& settings, int number, const std::string& sectionName) {
    list_.push_back(std::make_unique<OneInstrument>(number));
    Numbers[list_.size() - 1] = number;
    Position[static_cast<std::size_t>(number)] = Count() - 1;
    OneInstrument& instrument = *list_.back();

    instrument.Colour = static_cast<int>(settings.GetInt(sectionName, "Colour", 1));
    for (int f = 1; f <= 5; ++f) {
        instrument.NdETC[static_cast<std::size_t>(f)] =
            static_cast<int>(settings.GetInt(sectionName, "ndETC" + std::to_string(f), 0));
    }
    instrument.Symbol = static_cast<int>(settings.GetInt(sectionName, "Symbol", 0));
    instrument.LineOld = static_cast<int>(settings.GetInt(sectionName, "LineOld", 0));
    instrument.LineNew = static_cast<int>(settings.GetInt(sectionName, "LineNew", 0));
    // The calibrations are those of the sections present up to the declared count.
    const long declared = settings.GetInt(sectionName, "NumberOfCalibrations", 0);
    const std::string prefix = CalibrationPrefix(sectionName);
    for (const int j : NumbersPresent(prefix, settings.Sections(), 1, declared)) {
        InstrumentConstants record;
        ResetConstants(record);
        ReadCalibration(settings, prefix + ThreeDigits(j), record);
        instrument.AddCalibration(record, false);
        instrument.Saved = true;
        instrument.StoredCalibrations = j;
    }
    // A file edited by hand may list calibrations out of order; the choice of the calibration in
    // force relies on the order. A sorted list stays as it is.
    instrument.SortCalibrations();
    // Sections under a name other than the canonical three digits ("17" for 017) are rewritten under
    // the canonical name by the next save, since [Instruments] now lists the canonical one.
    if (sectionName != ThreeDigits(number)) instrument.Saved = false;
}

void AllInstruments::LoadDatabase(SettingsFile& settings, UserInterface& ui) {
    list_.clear();
    SortAndIndex();
    ui.ReportProgress(0, 100);
    const long declared = std::max(0L, settings.GetInt(kInstrumentsSection, kCountKey, 0));
    const std::vector<int> listed = NumbersPresent("Index", settings.Keys(kInstrumentsSection), 1, declared);
    StoredCount = listed.empty() ? 0 : listed.back();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        ui.ReportProgress(static_cast<int>(i * 100 / listed.size()), 100);
        const std::string sectionName = settings.GetString(kInstrumentsSection, IndexKey(listed[i]), "000");
        const int number = InstrumentNumberOf(sectionName);
        if (number == 0 || Contains(number)) continue;
        LoadInstrument(settings, number, sectionName);
    }
    ui.ReportProgress(100, 100);
    Unchanged = true;

    settings.SetInt(kInstrumentsSection, kCountKey, Count());
    SortAndIndex();
    for (int p = 0; p < Count(); ++p) {
        settings.SetString(kInstrumentsSection, IndexKey(p + 1), ThreeDigits(NumberAt(p)));
    }
    RemoveIndexKeys(settings, Count() + 1, StoredCount);
    StoredCount = Count();
    RememberStoredNumbers();
}

void AllInstruments::RememberStoredNumbers() {
    storedNumbers_.assign(Numbers.begin(), Numbers.begin() + Count());
}

void AllInstruments::SaveInstrument(SettingsFile& settings, OneInstrument& instrument) {
    const std::string section = ThreeDigits(instrument.Number);
    for (int f = 1; f <= 5; ++f) {
        settings.SetInt(section, "ndETC" + std::to_string(f), instrument.NdETC[static_cast<std::size_t>(f)]);
    }
    if (instrument.Saved && !SaveAll) return;
    settings.SetInt(section, "Colour", instrument.Colour);
    settings.SetInt(section, "Symbol", instrument.Symbol);
    settings.SetInt(section, "LineOld", instrument.LineOld);
    settings.SetInt(section, "LineNew", instrument.LineNew);
    settings.SetInt(section, "NumberOfCalibrations", instrument.CalibrationCount());
    instrument.SortCalibrations();
    for (int j = 0; j < instrument.CalibrationCount(); ++j) {
        WriteCalibration(settings, CalibrationSection(section, j + 1), instrument.CalibrationAt(j));
        instrument.Saved = true;
    }
    const std::string prefix = CalibrationPrefix(section);
    for (const int m : NumbersPresent(prefix, settings.Sections(), instrument.CalibrationCount() + 1,
                                      instrument.StoredCalibrations)) {
        settings.RemoveSection(prefix + ThreeDigits(m));
    }
    instrument.StoredCalibrations = instrument.CalibrationCount();
}

std::vector<std::pair<int, std::string>> AllInstruments::IndexToWrite(const SettingsFile& settings) {
    SortAndIndex();
    std::vector<std::pair<int, std::string>> index;
    for (int p = 0; p < Count(); ++p) index.emplace_back(NumberAt(p), ThreeDigits(NumberAt(p)));
    for (const ListedInstrument& entry : ListedInstruments(settings)) {
        const bool known = std::binary_search(storedNumbers_.begin(), storedNumbers_.end(), entry.Number);
        const bool listed = std::any_of(index.begin(), index.end(),
                                        [&entry](const auto& written) { return written.first == entry.Number; });
        if (!known && !listed) index.emplace_back(entry.Number, entry.Section);
    }
    std::sort(index.begin(), index.end());
    return index;
}

void AllInstruments::WriteDatabase(SettingsFile& settings, UserInterface& ui) {
    ui.ReportProgress(0, 100);
    const std::vector<std::pair<int, std::string>> index = IndexToWrite(settings);
    const long size = static_cast<long>(index.size());
    settings.SetInt(kInstrumentsSection, kCountKey, size);
    for (long k = 0; k < size; ++k) {
        const auto& [number, section] = index[static_cast<std::size_t>(k)];
        settings.SetString(kInstrumentsSection, IndexKey(static_cast<int>(k + 1)), section);
        if (!Contains(number)) continue;  // another program's, as it listed it
        ui.ReportProgress(Position[static_cast<std::size_t>(number)] * 100 / Count(), 100);
        SaveInstrument(settings, FindInstrument(number));
    }
    RemoveIndexKeys(settings, size + 1, std::numeric_limits<int>::max());
}

void AllInstruments::SaveDatabase(SettingsFile& settings, UserInterface& ui) {
    settings.Backup();
    std::vector<SaveState> before;
    for (const auto& instrument : list_)
        before.push_back({instrument->Saved, instrument->StoredCalibrations});
    try {
        // Only the database's sections change in the file, as it is on disk now.
        settings.SaveOwnPart([this, &ui](SettingsFile& onDisk) { WriteDatabase(onDisk, ui); });
    } catch (...) {
        for (std::size_t p = 0; p < list_.size(); ++p) {
            list_[p]->Saved = before[p].Saved;
            list_[p]->StoredCalibrations = before[p].StoredCalibrations;
        }
        throw;
    }
    ui.ReportProgress(100, 100);
    StoredCount = Count();
    RememberStoredNumbers();
    Unchanged = true;
    SaveAll = false;
}

OneInstrument& AllInstruments::FindInstrument(int number) {
    if (Contains(number)) return InstrumentAt(Position[static_cast<std::size_t>(number)]);
    if (!placeholder_) placeholder_ = std::make_unique<OneInstrument>();
    placeholder_->Number = number;
    return *placeholder_;
}

OneInstrument& AllInstruments::AddInstrument(int number) {
    list_.push_back(std::make_unique<OneInstrument>(number));
    OneInstrument& added = *list_.back();
    SortAndIndex();
    added.Saved = false;
    Unchanged = false;
    return added;
}

void AllInstruments::RemoveInstrumentAt(int position) {
    if (position < 0 || position >= Count()) return;
    list_.erase(list_.begin() + position);
    SortAndIndex();
    Unchanged = false;
}

CalibrationChoice AllInstruments::SelectCalibration(int number, DateTime date) {
    CalibrationChoice choice;
    if (!Contains(number)) return choice;
    OneInstrument& instrument = FindInstrument(number);
    const int n = instrument.CalibrationCount();
    if (n == 0) return choice;

    if (instrument.CalibrationAt(0).StartingDate >= date) {
        choice.InForce = &instrument.CalibrationAt(0);
        choice.Next = &instrument.CalibrationAt(n > 1 ? 1 : 0);
    }
    if (instrument.CalibrationAt(n - 1).StartingDate <= date) {
        choice.InForce = choice.Next = &instrument.CalibrationAt(n - 1);
    }
    for (int i = 0; choice.InForce == nullptr && i < n - 1; ++i) {
        if (instrument.CalibrationAt(i).StartingDate <= date && instrument.CalibrationAt(i + 1).StartingDate > date) {
            choice.InForce = &instrument.CalibrationAt(i);
            choice.Next = &instrument.CalibrationAt(i + 1);
        }
    }
    return choice;
}

}  // namespace quorvane
