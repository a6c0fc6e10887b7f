// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calibration dialog ("Calibration details") without its widgets: the start moment, when the
// calibration is effective until, its standard-lamp ratios, replacement ETCs, time correction and
// the paths of its constant files, in add or in edit mode.
#include <array>
#include <optional>
#include <string>

#include "constants/CalibrationDateTexts.h"
#include "options/EntryValidation.h"

namespace quorvane {

class OneInstrument;
struct InstrumentConstants;

// The constant files of a calibration in the order of the dialog's Browse buttons.
enum class ConstantFileKind { Icf, Dcf, Zs, UvRes, Dwl, Etc, Af };
constexpr int kConstantFileKinds = 7;

// The name pattern a Browse button proposes for an instrument ("017"): "icf*.017" ... "*.017.dwl".
std::string BrowsePattern(ConstantFileKind kind, const std::string& instrumentText);
// Object name of the file-name edit: "ICFFileName", ...
const char* FileNameEdit(ConstantFileKind kind);

class CalibrationDetails {
public:
    static constexpr const char* kNoFile = "NoFileAssigned";

    explicit CalibrationDetails(CalibrationDateTexts texts = {});

    DateTime StartDate = 0;  // the day (midnight) of the start
    DateTime StartTime = 0;  // the time of day of the start, a fraction of a day
    std::string StartJD;
    std::string EndDate;
    std::string EndTime = "EndTime";
    std::string EndJD;
    std::string TimeCorrection = "0";
    std::string CalR6 = "0";
    std::string CalR5 = "0";
    std::string NewO3ETC = "0";
    std::string NewSO2ETC = "0";
    std::array<std::string, kConstantFileKinds> FileNames;  // by ConstantFileKind
    bool Edit = false;  // editing an existing calibration (else adding one)

    std::string& FileName(ConstantFileKind kind) { return FileNames[static_cast<std::size_t>(kind)]; }

    // "Clear": today as start date, zero ratios and ETCs, no files; the start time and the time
    // correction keep their texts.
    void Clear();
    // The values of an existing calibration, in edit mode.
    void FillFrom(const InstrumentConstants& calibration);
    // The start date changed: when is the calibration effective until, among the instrument's
    // calibrations (in list order).
    void StartDateChange(const OneInstrument& instrument);

    // The first entry that does not convert; nothing when all do.
    std::optional<InvalidEntry> FindInvalidEntry() const;
    // Writes the start moment, ratios, replacement ETCs, time correction and paths into the record
    // (the entries have been checked).
    void WriteInto(InstrumentConstants& record) const;

private:
    CalibrationDateTexts texts_;
};

}  // namespace quorvane
