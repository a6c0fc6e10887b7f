// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the options dialog shows for one calibration of the database: its ICF values, its
// dispersion, its database values, when it is in force and the names of its files.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "constants/CalibrationDateTexts.h"
#include "options/EntryValidation.h"

namespace quorvane {

class OneInstrument;
struct InstrumentConstants;

struct CalibrationFields {
    // By the object name of the edit or label: Edit1..Edit5, AF0..AF5, O3ETC, SO2ETC, NewO3ETC,
    // NewSO2ETC, O3Abs, SO2Abs, O3SO2Abs, TimeCorrection, DT, CalStep, Zero, CalR5, CalR6, PC,
    // CalTime, StartJD, EndDate, EndJD, ICFFileNameLabel, DCFFileNameLabel, ZSFileNameLabel,
    // UVRESFileNameLabel, and the zenith-sky coefficients ZsCoef1..ZsCoef9 (shown, not edited).
    std::map<std::string, std::string> Texts;
    // The dispersion table: rows c0, c1, c2 by slit 0..5.
    std::array<std::array<std::string, 6>, 3> Dispersion{};
    bool PcHighlighted = false;  // a PC value other than 0 is shown on red
};

// The fields of the calibration at `index` of the instrument (its files already loaded).
CalibrationFields FieldsOfCalibration(const OneInstrument& instrument, int index, const CalibrationDateTexts& texts);
// Every field empty: the instrument has no calibrations.
CalibrationFields EmptyCalibrationFields();

// The edits whose change counts as an edit of the ICF values (saved through a new ICF file).
bool IsIcfEdit(const std::string& control);
// The edits holding the calibration's standard-lamp ratios and time correction, and its
// replacement ETCs (written into the database record as they are edited).
bool IsLampRatioEdit(const std::string& control);
bool IsReplacementEtcEdit(const std::string& control);
// The edits of the calibration's stray-light parameters: StraySlit0..StraySlit5 (the count
// conversion's coefficients of the wavelength slits 0..5) and StrayLightA, StrayLightB,
// StrayLightC (the model of a single). Written into the database record as they are edited.
bool IsStrayLightEdit(const std::string& control);
// Takes the value of a stray-light edit into the record; false (record unchanged) when the text is
// no number.
bool TakeStrayLightEdit(const std::string& control, const std::string& text, InstrumentConstants& record);

// The entry when text does not convert for that ICF edit.
std::optional<InvalidEntry> CheckIcfEdit(const std::string& control, const std::string& text);
// Takes the calibration's ICF values from the edits: TC, AF, ETCs, PC, absorption coefficients,
// dead time (ns), cal step and zero. When an edit does not convert, returns it and changes nothing.
std::optional<InvalidEntry> TakeIcfEdits(const std::map<std::string, std::string>& texts, InstrumentConstants& record);

}  // namespace quorvane
