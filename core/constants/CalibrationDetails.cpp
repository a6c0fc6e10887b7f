// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CalibrationDetails.h"

#include <climits>
#include <cmath>

#include "constants/InstrumentConstants.h"
#include "constants/OneInstrument.h"
#include "options/OptionTable.h"

namespace quorvane {

namespace {

// Text that StartDateChange puts in both EndDate and EndTime when another calibration starts on
// the same day.
constexpr const char* kNever = "NEVER!";

// The day of the year as decimal text, used for StartJD and EndJD.
std::string DayOfYearText(DateTime value) { return std::to_string(DayOfYear(value)); }

// Parses the whole int range. WriteInto relies on FindInvalidEntry having already accepted the
// text.
int WholeNumber(const std::string& text) { return static_cast<int>(ParseOptionInt("", text, INT_MIN, INT_MAX)); }

}  // namespace

// The instrument text becomes the extension. DWL files are the exception, with the text before
// ".dwl". A kind outside the enum gets "*".
std::string BrowsePattern(ConstantFileKind kind, const std::string& instrumentText) {
    switch (kind) {
        case ConstantFileKind::Icf: return "icf*." + instrumentText;
        case ConstantFileKind::Dcf: return "dcf*." + instrumentText;
        case ConstantFileKind::Zs: return "zs*." + instrumentText;
        case ConstantFileKind::UvRes: return "uvr*." + instrumentText;
        case ConstantFileKind::Dwl: return "*." + instrumentText + ".dwl";
        case ConstantFileKind::Etc: return "etc*." + instrumentText;
        case ConstantFileKind::Af: return "fi*." + instrumentText;
    }
    return "*";
}

const char* FileNameEdit(ConstantFileKind kind) {
    switch (kind) {
        case ConstantFileKind::Icf: return "ICFFileName";
        case ConstantFileKind::Dcf: return "DCFFileName";
        case ConstantFileKind::Zs: return "ZSFileName";
        case ConstantFileKind::UvRes: return "UVRESFileName";
        case ConstantFileKind::Dwl: return "DWLFileName";
        case ConstantFileKind::Etc: return "ETCFileName";
        case ConstantFileKind::Af: return "AFFileName";
    }
    return "";
}

// All seven file names start as kNoFile, so an added calibration has no files until some are
// chosen.
CalibrationDetails::CalibrationDetails(CalibrationDateTexts texts) : texts_(std::move(texts)) {
    FileNames.fill(kNoFile);
}

void CalibrationDetails::Clear() {
    StartDate = texts_.Today();
    CalR6 = CalR5 = NewO3ETC = NewSO2ETC = "0";
    FileNames.fill(kNoFile);
}

// Splits the start moment into day and time of day. For example, 45000.25 gives StartDate 45000
// and StartTime 0.25 (06:00). Setting Edit switches the dialog to edit mode.
void CalibrationDetails::FillFrom(const InstrumentConstants& c) {
    StartDate = std::floor(c.StartingDate);
    StartTime = c.StartingDate - StartDate;
    CalR6 = std::to_string(c.CalR6);
    CalR5 = std::to_string(c.CalR5);
    TimeCorrection = FormatOptionReal(c.TimeCorrection);
    NewO3ETC = FormatOptionReal(c.NewO3ETC);
    NewSO2ETC = FormatOptionReal(c.NewSO2ETC);
    FileName(ConstantFileKind::Icf) = c.IcfFile.Str();
    FileName(ConstantFileKind::Dcf) = c.DcfFile.Str();
    FileName(ConstantFileKind::Zs) = c.ZsFile.Str();
    FileName(ConstantFileKind::UvRes) = c.UvResFile.Str();
    FileName(ConstantFileKind::Dwl) = c.DwlFile.Str();
    FileName(ConstantFileKind::Etc) = c.EtcFile.Str();
    FileName(ConstantFileKind::Af) = c.AfFile.Str();
    Edit = true;
}

// Scans the calibrations in list order and stops at the first one whose start day is not earlier
// than the chosen day. For example, with starts on days 100 and 200 and a chosen day of 150, day
// 100 is passed over and the end becomes day 200's start moment.
void CalibrationDetails::StartDateChange(const OneInstrument& instrument) {
    const DateTime day = std::floor(StartDate);
    StartJD = DayOfYearText(day);
    EndDate = texts_.ShortDate(texts_.Today());
    for (int i = 0; i < instrument.CalibrationCount(); ++i) {
        const DateTime start = instrument.CalibrationAt(i).StartingDate;
        const DateTime startDay = std::floor(start);
        if (startDay == day) {
            // Another calibration starts the same day: this one would never be in force.
            EndDate = EndTime = kNever;
            EndJD.clear();
            return;
        }
        if (day < startDay) {
            EndDate = texts_.ShortDate(start);
            // The time of day of that start, as the fraction left after its midnight.
            EndTime = texts_.TimeOfDay(start - startDay);
            EndJD = DayOfYearText(start);
            return;
        }
    }
    // No calibration starts later, so this one is effective until today, and EndJD is today's day
    // of year.
    EndDate = "Today";
    EndTime.clear();
    EndJD = DayOfYearText(texts_.Today());
}

// The ratios and ETCs must be whole numbers, while the time correction may be any number. The
// first failure in this order is reported.
std::optional<InvalidEntry> CalibrationDetails::FindInvalidEntry() const {
    if (auto invalid = CheckWholeNumber("CalR6", CalR6, "R6 (O3)")) return invalid;
    if (auto invalid = CheckWholeNumber("CalR5", CalR5, "R5 (SO2)")) return invalid;
    if (auto invalid = CheckWholeNumber("NewO3ETC", NewO3ETC, "the new O3 ETC")) return invalid;
    if (auto invalid = CheckWholeNumber("NewSO2ETC", NewSO2ETC, "the new SO2 ETC")) return invalid;
    return CheckNumber("TimeCorrection", TimeCorrection, "the time correction in hours");
}

void CalibrationDetails::WriteInto(InstrumentConstants& record) const {
    // Adds the time of day back to the start day. Flooring first drops any fraction StartDate
    // carried, so 45000 + 0.25 restores 45000.25.
    record.StartingDate = std::floor(StartDate) + StartTime;
    record.CalR6 = WholeNumber(CalR6);
    record.CalR5 = WholeNumber(CalR5);
    record.NewO3ETC = WholeNumber(NewO3ETC);
    record.NewSO2ETC = WholeNumber(NewSO2ETC);
    record.TimeCorrection = ParseOptionReal("TimeCorrection", TimeCorrection);
    // File names are stored as text, so kNoFile is written as is when no file was chosen.
    record.IcfFile = FileNames[static_cast<std::size_t>(ConstantFileKind::Icf)];
    record.DcfFile = FileNames[static_cast<std::size_t>(ConstantFileKind::Dcf)];
    record.ZsFile = FileNames[static_cast<std::size_t>(ConstantFileKind::Zs)];
    record.UvResFile = FileNames[static_cast<std::size_t>(ConstantFileKind::UvRes)];
    record.DwlFile = FileNames[static_cast<std::size_t>(ConstantFileKind::Dwl)];
    record.EtcFile = FileNames[static_cast<std::size_t>(ConstantFileKind::Etc)];
    record.AfFile = FileNames[static_cast<std::size_t>(ConstantFileKind::Af)];
}

}  // namespace quorvane
