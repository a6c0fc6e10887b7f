// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/AllInstruments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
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

// A value of a section readable as a real: the same whatever default is asked for.
bool ReadsAsReal(const SettingsFile& settings, const std::string& section, const std::string& key) {
    return settings.GetReal(section, key, 0) == settings.GetReal(section, key, 1);
}

// The stray-light keys of a calibration section, written after the others and only when the
// calibration holds stray-light parameters: a section without them reads as no stray light.
const char* const kStrayLightModelKeys[] = {"StrayLightA", "StrayLightB", "StrayLightC"};

std::string StraySlitKey(int slit) { return "StraySlit" + std::to_string(slit); }

void ReadStrayLight(const SettingsFile& settings, const std::string& section, InstrumentConstants& record) {
    StrayLightModel& model = record.StrayLightFit;
    model.A = settings.GetReal(section, kStrayLightModelKeys[0], 0);
    model.B = settings.GetReal(section, kStrayLightModelKeys[1], 0);
    model.C = settings.GetReal(section, kStrayLightModelKeys[2], 0);
    std::array<double, 6> slits{};
    for (int s = 0; s < 6; ++s) slits[static_cast<std::size_t>(s)] = settings.GetReal(section, StraySlitKey(s), 0);
    SetStraySlitCoefficients(record, slits);
}

void WriteStrayLight(SettingsFile& settings, const std::string& section, const InstrumentConstants& record) {
    const StrayLightModel& model = record.StrayLightFit;
    const double values[] = {model.A, model.B, model.C};
    for (std::size_t k = 0; k < 3; ++k) {
        if (model.Present())
            settings.SetReal(section, kStrayLightModelKeys[k], values[k]);
        else
            settings.RemoveKey(section, kStrayLightModelKeys[k]);
    }
    const std::array<double, 6> slits = StraySlitCoefficients(record);
    const bool anySlit = std::any_of(slits.begin(), slits.end(), [](double v) { return v != 0; });
    for (int s = 0; s < 6; ++s) {
        if (anySlit)
            settings.SetReal(section, StraySlitKey(s), slits[static_cast<std::size_t>(s)]);
        else
            settings.RemoveKey(section, StraySlitKey(s));
    }
}

// Reads a calibration section into record; returns the start when it is there but does not read.
std::optional<OneInstrument::UnreadStart> ReadCalibration(const SettingsFile& settings, const std::string& section,
                                                          InstrumentConstants& record) {
    std::optional<OneInstrument::UnreadStart> unread;
    record.StartingDate = settings.GetReal(section, "StartingDate", kDefaultStartingDate);
    // A date the calendar cannot hold (a hand-edited 1e9, say) counts as unreadable, as a value
    // that is no number does: the calibration could be neither shown nor chosen by its start.
    if (settings.HasKey(section, "StartingDate") &&
        (!ReadsAsReal(settings, section, "StartingDate") || !IsValidDateTime(record.StartingDate))) {
        unread = OneInstrument::UnreadStart{settings.GetString(section, "StartingDate", ""), std::nullopt,
                                            kDefaultStartingDate};
        if (settings.HasKey(section, "StartingDateStr"))
            unread->StartingDateStr = settings.GetString(section, "StartingDateStr", "");
    }
    if (!IsValidDateTime(record.StartingDate)) record.StartingDate = kDefaultStartingDate;
    if (unread) record.StartingDate = unread->Placeholder;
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
    ReadStrayLight(settings, section, record);
    return unread;
}

std::string UnreadStartProblem(const std::string& section, const OneInstrument::UnreadStart& unread) {
    return "[" + section + "] StartingDate=" + unread.StartingDate +
           " cannot be read; this calibration is left out of the choice of calibrations";
}

void WriteCalibration(SettingsFile& settings, const std::string& section, const InstrumentConstants& record,
                      const OneInstrument::UnreadStart* unread) {
    if (unread != nullptr) {
        // Written back as found until the user gives the calibration a start.
        if (unread->StartingDateStr) {
            settings.SetString(section, "StartingDateStr", *unread->StartingDateStr);
        } else {
            settings.RemoveKey(section, "StartingDateStr");
        }
        settings.SetString(section, "StartingDate", unread->StartingDate);
    } else {
        settings.SetString(section, "StartingDateStr", FormatDateTime("mmmm d, yyyy", record.StartingDate));
        settings.SetReal(section, "StartingDate", record.StartingDate);
    }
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
    WriteStrayLight(settings, section, record);
}

// The calibration sections of an instrument section the database reads: those present up to the
// declared count, in order.
std::vector<std::string> CalibrationSectionsOf(const SettingsFile& settings, const std::string& sectionName) {
    const long declared = settings.GetInt(sectionName, "NumberOfCalibrations", 0);
    const std::string prefix = CalibrationPrefix(sectionName);
    std::vector<std::string> sections;
    for (const int j : NumbersPresent(prefix, settings.Sections(), 1, declared)) sections.push_back(prefix + ThreeDigits(j));
    return sections;
}

StoredInstrument::Calibration StoredValuesOf(const InstrumentConstants& record,
                                             const OneInstrument::UnreadStart* unread) {
    return {record.StartingDate,
            unread != nullptr ? unread->StartingDate : std::string(),
            record.CalR5,
            record.CalR6,
            record.NewO3ETC,
            record.NewSO2ETC,
            record.TimeCorrection,
            {record.IcfFile.Str(), record.DcfFile.Str(), record.DwlFile.Str(), record.ZsFile.Str(),
             record.UvResFile.Str(), record.EtcFile.Str(), record.AfFile.Str()},
            record.StrayLightFit,
            StraySlitCoefficients(record)};
}

StoredInstrument ImageOf(const SettingsFile& settings, const std::string& sectionName) {
    StoredInstrument image;
    image.Section = sectionName;
    for (const std::string& key : settings.Keys(sectionName))
        image.Attributes.emplace_back(key, settings.GetString(sectionName, key, ""));
    for (const std::string& section : CalibrationSectionsOf(settings, sectionName)) {
        InstrumentConstants record;
        ResetConstants(record);
        const auto unread = ReadCalibration(settings, section, record);
        image.Calibrations.push_back(StoredValuesOf(record, unread ? &*unread : nullptr));
    }
    return image;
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

std::unique_ptr<OneInstrument> AllInstruments::ReadInstrument(const SettingsFile& settings, int number,
                                                              const std::string& sectionName) {
    auto instrument = std::make_unique<OneInstrument>(number);
    instrument->Colour = static_cast<int>(settings.GetInt(sectionName, "Colour", 1));
    for (int f = 1; f <= 5; ++f) {
        instrument->NdETC[static_cast<std::size_t>(f)] =
            static_cast<int>(settings.GetInt(sectionName, "ndETC" + std::to_string(f), 0));
    }
    instrument->Symbol = static_cast<int>(settings.GetInt(sectionName, "Symbol", 0));
    instrument->LineOld = static_cast<int>(settings.GetInt(sectionName, "LineOld", 0));
    instrument->LineNew = static_cast<int>(settings.GetInt(sectionName, "LineNew", 0));
    // The calibrations are those of the sections present up to the declared count.
    for (const std::string& section : CalibrationSectionsOf(settings, sectionName)) {
        InstrumentConstants record;
        ResetConstants(record);
        const auto unread = ReadCalibration(settings, section, record);
        const InstrumentConstants& added = instrument->AddCalibration(record, false);
        if (unread) {
            problems_.push_back(UnreadStartProblem(section, *unread));
            instrument->MarkStartUnread(added, *unread);
        }
        instrument->Saved = true;
    }
    instrument->StoredCalibrations = instrument->CalibrationCount();
    // A file edited by hand may list calibrations out of order; the choice of the calibration in
    // force relies on the order. A sorted list stays as it is.
    instrument->SortCalibrations();
    // Sections under a name other than the canonical three digits ("17" for 017) are rewritten under
    // the canonical name by the next save, since [Instruments] now lists the canonical one.
    if (sectionName != ThreeDigits(number)) instrument->Saved = false;
    return instrument;
}

void AllInstruments::LoadInstrument(const SettingsFile& settings, int number, const std::string& sectionName) {
    list_.push_back(ReadInstrument(settings, number, sectionName));
    Numbers[list_.size() - 1] = number;
    Position[static_cast<std::size_t>(number)] = Count() - 1;
}

std::vector<std::string> AllInstruments::LoadDatabase(SettingsFile& settings, UserInterface& ui) {
    for (auto& instrument : list_) retired_.push_back(std::move(instrument));
    list_.clear();
    problems_.clear();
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
    // As the file lists them, before [Instruments] is normalised in the document only.
    RememberStored(settings);

    settings.SetInt(kInstrumentsSection, kCountKey, Count());
    SortAndIndex();
    for (int p = 0; p < Count(); ++p) {
        settings.SetString(kInstrumentsSection, IndexKey(p + 1), ThreeDigits(NumberAt(p)));
    }
    RemoveIndexKeys(settings, Count() + 1, StoredCount);
    StoredCount = Count();
    return problems_;
}

void AllInstruments::RememberStored(const SettingsFile& settings) {
    stored_.clear();
    for (const ListedInstrument& entry : ListedInstruments(settings)) {
        // A repeated number counts once, as the loader takes only its first entry.
        if (!stored_.contains(entry.Number)) stored_.emplace(entry.Number, ImageOf(settings, entry.Section));
    }
}

void AllInstruments::RetireInstrumentAt(int position) {
    retired_.push_back(std::move(list_.at(static_cast<std::size_t>(position))));
    list_.erase(list_.begin() + position);
    SortAndIndex();
}

std::vector<std::string> AllInstruments::MergeSavedElsewhere(const SettingsFile& settings, bool& changed) {
    problems_.clear();
    changed = false;
    std::set<int> listed;
    for (const ListedInstrument& entry : ListedInstruments(settings)) {
        if (!listed.insert(entry.Number).second) continue;  // the first entry of a number counts
        StoredInstrument now = ImageOf(settings, entry.Section);
        const auto before = stored_.find(entry.Number);
        const StoredInstrument* was = before != stored_.end() ? &before->second : nullptr;
        if (was != nullptr && *was == now) continue;  // nobody else changed it
        const int countBefore = Count();
        MergeInstrument(settings, entry.Number, entry.Section, was, now);
        changed = changed || Count() != countBefore || Contains(entry.Number);
        stored_[entry.Number] = std::move(now);
    }
    // Instruments the file no longer lists: removed elsewhere. One changed here stays.
    for (auto stored = stored_.begin(); stored != stored_.end();) {
        if (listed.contains(stored->first)) {
            ++stored;
            continue;
        }
        if (Contains(stored->first) && FindInstrument(stored->first).Saved) {
            RetireInstrumentAt(Position[static_cast<std::size_t>(stored->first)]);
            changed = true;
        }
        stored = stored_.erase(stored);
    }
    SortAndIndex();
    return problems_;
}

void AllInstruments::MergeInstrument(const SettingsFile& settings, int number, const std::string& sectionName,
                                     const StoredInstrument* before, const StoredInstrument& now) {
    if (!Contains(number)) {
        // Added elsewhere; one removed here stays removed.
        if (before == nullptr) {
            LoadInstrument(settings, number, sectionName);
            SortAndIndex();
        }
        return;
    }
    OneInstrument& instrument = FindInstrument(number);
    if (instrument.Saved) {
        instrument.TakeOver(*ReadInstrument(settings, number, sectionName));
        return;
    }
    // Changed here too: it keeps its own state and gains the calibrations added elsewhere.
    std::vector<StoredInstrument::Calibration> known = before != nullptr ? before->Calibrations
                                                                         : std::vector<StoredInstrument::Calibration>{};
    const std::vector<std::string> sections = CalibrationSectionsOf(settings, sectionName);
    for (std::size_t j = 0; j < now.Calibrations.size() && j < sections.size(); ++j) {
        const auto same = std::find(known.begin(), known.end(), now.Calibrations[j]);
        if (same != known.end()) {
            known.erase(same);
            continue;
        }
        InstrumentConstants record;
        ResetConstants(record);
        const auto unread = ReadCalibration(settings, sections[j], record);
        const InstrumentConstants& added = instrument.AddCalibration(record, true);
        if (unread) {
            problems_.push_back(UnreadStartProblem(sections[j], *unread));
            instrument.MarkStartUnread(added, *unread);
        }
    }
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
        WriteCalibration(settings, CalibrationSection(section, j + 1), instrument.CalibrationAt(j),
                         instrument.UnreadStartAt(j));
        instrument.Saved = true;
    }
    // Every section past the count goes, also those another program's save left.
    const std::string prefix = CalibrationPrefix(section);
    for (const int m : NumbersPresent(prefix, settings.Sections(), instrument.CalibrationCount() + 1,
                                      std::numeric_limits<int>::max())) {
        settings.RemoveSection(prefix + ThreeDigits(m));
    }
    instrument.StoredCalibrations = instrument.CalibrationCount();
}

void AllInstruments::WriteDatabase(SettingsFile& settings, UserInterface& ui) {
    MergeSavedElsewhere(settings, TookInChanges);
    ui.ReportProgress(0, 100);
    SortAndIndex();
    settings.SetInt(kInstrumentsSection, kCountKey, Count());
    for (int p = 0; p < Count(); ++p) {
        settings.SetString(kInstrumentsSection, IndexKey(p + 1), ThreeDigits(NumberAt(p)));
        ui.ReportProgress(p * 100 / Count(), 100);
        SaveInstrument(settings, InstrumentAt(p));
    }
    RemoveIndexKeys(settings, Count() + 1, std::numeric_limits<int>::max());
}

std::vector<std::string> AllInstruments::SaveDatabase(SettingsFile& settings, UserInterface& ui) {
    // What a failed save must put back, by instrument (the merge may add and remove instruments).
    std::map<const OneInstrument*, std::pair<bool, int>> before;
    for (const auto& instrument : list_)
        before[instrument.get()] = {instrument->Saved, instrument->StoredCalibrations};
    try {
        // Only the database's sections change in the file, as it is on disk now.
        settings.SaveOwnPart([this, &ui](SettingsFile& onDisk) { WriteDatabase(onDisk, ui); },
                             SettingsFile::BackupFirst::Yes);
    } catch (...) {
        for (const auto& instrument : list_) {
            if (const auto state = before.find(instrument.get()); state != before.end()) {
                instrument->Saved = state->second.first;
                instrument->StoredCalibrations = state->second.second;
            }
        }
        throw;
    }
    ui.ReportProgress(100, 100);
    StoredCount = Count();
    RememberStored(settings);
    Unchanged = true;
    SaveAll = false;
    return problems_;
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
    RetireInstrumentAt(position);
    Unchanged = false;
}

CalibrationChoice AllInstruments::SelectCalibration(int number, DateTime date) {
    CalibrationChoice choice;
    if (!Contains(number)) return choice;
    OneInstrument& instrument = FindInstrument(number);
    // Calibrations whose start did not read have no place in time.
    std::vector<InstrumentConstants*> c;
    for (int i = 0; i < instrument.CalibrationCount(); ++i) {
        if (instrument.UnreadStartAt(i) == nullptr) c.push_back(&instrument.CalibrationAt(i));
    }
    const std::size_t n = c.size();
    if (n == 0) return choice;

    if (c[0]->StartingDate >= date) {
        choice.InForce = c[0];
        choice.Next = c[n > 1 ? 1 : 0];
    }
    if (c[n - 1]->StartingDate <= date) choice.InForce = choice.Next = c[n - 1];
    for (std::size_t i = 0; choice.InForce == nullptr && i + 1 < n; ++i) {
        if (c[i]->StartingDate <= date && c[i + 1]->StartingDate > date) {
            choice.InForce = c[i];
            choice.Next = c[i + 1];
        }
    }
    return choice;
}

}  // namespace quorvane
