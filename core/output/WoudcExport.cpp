// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/WoudcExport.h"

#include <algorithm>
#include <cstdio>
#include <charconv>
#include <filesystem>
#include <map>
#include <tuple>

#include "bfile/BFileContent.h"
#include "common/FileReplacement.h"
#include "common/FileWriteError.h"
#include "common/TextFormat.h"
#include "options/Options.h"
#include "output/WoudcDaily.h"
#include "output/WoudcStation.h"
#include "output/WoudcTotalOzoneFile.h"

namespace quorvane {

namespace {

// The defaulted comparison orders keys by instrument, then year, then month. A map keyed on it
// therefore visits all months of one instrument together and in calendar order, which gives
// plan.Files its order and lets the check at MissingMetadata compare only with the last entry.
struct MonthKey {
    int Instrument = 0;
    int Year = 0;
    int Month = 0;
    auto operator<=>(const MonthKey&) const = default;
};

// Keeps a day's values together with the B-file content they came from. FileOf later reads the
// station name, coordinates and model from that content, so the pointed-to contents must outlive
// the planning.
struct PlannedDay {
    WoudcDaily Day;
    const BFileContent* Content = nullptr;
};

// The days of one instrument and month by day of the month.
using MonthDays = std::map<int, PlannedDay>;

// The whole InstrumentText must be a decimal number of at least 1: "033" gives 33, while "33a", an
// empty text, an overflowing value or "0" give 0, which DaysByMonth treats as no instrument.
int InstrumentNumberOf(const BFileContent& content) {
    const std::string& text = content.InstrumentText;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 1) return 0;
    return number;
}

// For instrument 33 this reads "Brewer #033 " followed by the ISO date, the prefix of every note
// about a day.
std::string DayName(int instrument, const DateParts& date) {
    return StringPrintf("Brewer #%03d %s", instrument, IsoDate(date).c_str());
}

// Files each processed day under its instrument and month; days without ozone stay out.
std::map<MonthKey, MonthDays> DaysByMonth(std::span<const BFileContent* const> contents, const Options& opt,
                                          std::vector<std::string>& notes) {
    std::map<MonthKey, MonthDays> months;
    for (const BFileContent* content : contents) {
        // A file that failed has no day to give; one without a day header has no date and no station.
        if (content == nullptr || !content->DayComplete || content->DhCount == 0) continue;
        const int instrument = InstrumentNumberOf(*content);
        // A content for which WoudcDailyOf gives nothing is dropped without a note, before the
        // instrument number is looked at.
        const std::optional<WoudcDaily> day = WoudcDailyOf(*content, opt);
        if (!day) continue;
        if (instrument == 0) {
            notes.push_back(content->FileName + ": the file name gives no instrument number; the day is left out");
            continue;
        }
        // A day that OzoneInRange rejects is noted with its observation code and its value to one
        // decimal, and is not filed.
        if (!day->OzoneInRange()) {
            notes.push_back(DayName(instrument, day->Date) + StringPrintf(": %s total ozone %.1f DU", day->ObsCode.c_str(),
                                                                           day->ColumnO3) +
                            " lies outside 100..700 DU; the day is left out");
            continue;
        }
        // The month entry is created by the first day filed under it, so no month in the result is
        // ever empty; FileOf relies on this.
        MonthDays& month = months[{instrument, day->Date.year, day->Date.month}];
        // A second content for the same instrument and day replaces the first, so the order of
        // contents decides which one counts. If two files give day 5, the later one stays and the
        // note names it.
        const auto [entry, added] = month.insert_or_assign(day->Date.day, PlannedDay{*day, content});
        if (!added) notes.push_back(DayName(instrument, day->Date) + ": given twice; " + content->FileName + " counts");
        (void)entry;
    }
    return months;
}

// What keeps the instrument's files from being written: the metadata it lacks ("the agency and
// the height"), and the options of quorvane-cli db woudc that set them; empty when none.
std::pair<std::string, std::string> MissingMetadata(const std::optional<WoudcStation>& station) {
    // The keys must be exactly the names WoudcStation::MissingValues returns, because at() throws
    // for any other name.
    static const std::map<std::string, std::string> kOptions{
        {"agency", "--agency NAME"}, {"station id", "--station-id NNN"}, {"country", "--country ISO3"},
        {"height", "--height M"}};
    // Without a section, a default WoudcStation is asked instead. Its agency and country are
    // empty, its id is 0 and it has no height, so all four values are reported missing.
    const std::vector<std::string> missing = station ? station->MissingValues() : WoudcStation{}.MissingValues();
    std::string values;
    std::string options;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // Joins the names as prose: {"agency", "height"} gives "the agency and the height", and
        // {"agency", "country", "height"} gives "the agency, the country and the height". Options
        // collects " --agency NAME --height M" alongside.
        values += (i == 0 ? "the " : i + 1 == missing.size() ? " and the " : ", the ") + missing[i];
        options += " " + kOptions.at(missing[i]);
    }
    return {values, options};
}

// Takes the station name and coordinates from the header in force of the earliest day's content.
// Days come out of the map by day of the month, so file.Days is ascending, as FileName and Text
// expect.
WoudcTotalOzoneFile FileOf(const MonthKey& key, const MonthDays& days, const std::string& model) {
    const DH& header = *days.begin()->second.Content->HeaderInForce();
    WoudcTotalOzoneFile file;
    file.Instrument = key.Instrument;
    file.Model = model;
    file.StationName = header.Location.Str();
    file.Latitude = header.Latitude;
    file.Longitude = header.Longitude;
    for (const auto& [dayOfMonth, planned] : days) file.Days.push_back(planned.Day);
    return file;
}

// Checks for the ASCII digits only.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The files of directory named like fileName but for the day of the month ("YYYYMM??.rest").
std::vector<std::string> SameMonthFiles(const std::string& directory, const std::string& fileName) {
    std::vector<std::string> found;
    // With the error_code overload, a missing or unreadable directory yields no entries instead of
    // throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        // A name matches when it has the same length, the same first six characters (year and
        // month), two digits where the day stands, and the same rest. For example,
        // "20240301.Brewer.MKIII.033.X.csv" matches a planned "20240305.Brewer.MKIII.033.X.csv",
        // and the planned name matches itself.
        if (name.size() == fileName.size() && name.compare(0, 6, fileName, 0, 6) == 0 && IsDigit(name[6]) &&
            IsDigit(name[7]) && name.compare(8, std::string::npos, fileName, 8) == 0) {
            found.push_back(entry.path().string());
        }
    }
    // Directory order is unspecified, so the list is sorted to keep refusals and removals in a
    // stable order.
    std::sort(found.begin(), found.end());
    return found;
}

// Writes text to path whole or not at all (FileReplacement).
void WriteWhole(const std::string& path, const std::string& text) {
    // Turns the replacement's own error into an export error that names the path.
    try {
        ReplaceFile(path, text);
    } catch (const FileWriteError& error) {
        throw WoudcExportError("Cannot write " + path + ": " + error.Reason());
    }
}

// Joins with newlines and no trailing newline; no lines give an empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

WoudcExportPlan PlanWoudcExport(std::span<const BFileContent* const> contents, const SettingsFile& settings,
                                const Options& opt, const std::string& directory, DateTime writtenOn) {
    WoudcExportPlan plan;
    // Every month of an instrument finds the same missing metadata, so a problem is kept only
    // once. Three months lacking the agency still give a single line.
    const auto addProblem = [&plan](const std::string& problem) {
        if (std::find(plan.Problems.begin(), plan.Problems.end(), problem) == plan.Problems.end()) {
            plan.Problems.push_back(problem);
        }
    };
    // Days left out or given twice are noted into plan.Notes here, before any metadata is looked
    // at.
    const std::map<MonthKey, MonthDays> months = DaysByMonth(contents, opt, plan.Notes);
    for (const auto& [key, days] : months) {
        // Each month looks the station up again; all months of one instrument get the same result.
        const std::optional<WoudcStation> station = LoadWoudcStation(settings, key.Instrument);
        const auto [missing, options] = MissingMetadata(station);
        if (!missing.empty()) {
            const std::string lacks =
                StringPrintf("The WOUDC station metadata of instrument %03d lacks %s", key.Instrument, missing.c_str());
            // "them" is used only when two or more values are missing, which is when the joined
            // text holds " and ".
            addProblem(StringPrintf("%s: set %s with quorvane-cli db woudc %d%s", lacks.c_str(),
                                    missing.find(" and ") == std::string::npos ? "it" : "them", key.Instrument,
                                    options.c_str()));
            // Months arrive grouped by instrument, so comparing with the last entry is enough to
            // add each instrument once.
            if (plan.MissingMetadata.empty() || plan.MissingMetadata.back().Instrument != key.Instrument)
                plan.MissingMetadata.push_back({key.Instrument, lacks});
        }
        // The model comes from the constants of the earliest day's content only; other days of the
        // month are not asked.
        const std::string modelWord = days.begin()->second.Content->DayConstants().Model.Str();
        const std::string model = WoudcModelName(modelWord);
        if (model.empty()) {
            addProblem(StringPrintf("Instrument %03d: the model \"%s\" of its constants is none of MKII, MKIII, MKIV "
                                    "and MKV",
                                    key.Instrument, modelWord.c_str()));
        }
        // Both checks run before the month is skipped, so a single plan lists every problem
        // instead of stopping at the first.
        if (!missing.empty() || model.empty()) continue;
        const WoudcTotalOzoneFile file = FileOf(key, days, model);
        // A station is present here: without a section MissingMetadata reports all four values,
        // and this line would not be reached.
        const std::string fileName = file.FileName(*station);
        // SameMonth lists the files already on disk for this month. It may include this file's own
        // path when it was written before.
        plan.Files.push_back({(std::filesystem::path(directory) / fileName).string(),
                              file.Text(*station, DecodeDate(writtenOn), opt.Recalculate),
                              static_cast<int>(file.Days.size()), SameMonthFiles(directory, fileName)});
    }
    return plan;
}

// Gathers SameMonth of each planned file, in plan order.
std::vector<std::string> ExistingWoudcFiles(const WoudcExportPlan& plan) {
    std::vector<std::string> existing;
    for (const WoudcFileToWrite& file : plan.Files) existing.insert(existing.end(), file.SameMonth.begin(), file.SameMonth.end());
    return existing;
}

std::vector<std::string> WriteWoudcExport(const WoudcExportPlan& plan, bool overwrite) {
    // Problems stop the export before any file is touched.
    if (!plan.Problems.empty()) throw WoudcExportError(Lines(plan.Problems));
    // Without overwrite, any existing file of a planned month, including one with the very same
    // path, refuses the whole export. All refusals are reported together.
    if (!overwrite) {
        std::vector<std::string> refusals;
        for (const std::string& path : ExistingWoudcFiles(plan)) {
            refusals.push_back(path + " exists already for this month: a resubmission must raise the data version");
        }
        if (!refusals.empty()) throw WoudcExportError(Lines(refusals));
    }
    std::vector<std::string> written;
    // Files are written one at a time. If a write throws, the files written before it stay, and so
    // does the removal of their older files.
    for (const WoudcFileToWrite& file : plan.Files) {
        WriteWhole(file.Path, file.Text);
        written.push_back(file.Path);
        // Older files go only after their replacement is written. The planned path itself is
        // skipped because it was just replaced. The result of remove is not checked.
        for (const std::string& older : file.SameMonth) {
            if (older != file.Path) std::remove(older.c_str());
        }
    }
    return written;
}

}  // namespace quorvane
