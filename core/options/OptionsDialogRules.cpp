// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsDialogRules.h"

namespace quorvane {

namespace {

constexpr int kDefaultOzoneHeight = 22;     // km
constexpr int kDefaultRayleighHeight = 50;  // tenths of a km

}  // namespace

std::map<std::string, bool> EnabledControls(const CheckedLookup& isChecked) {
    std::map<std::string, bool> enabled;
    // The intercomparison settings matter only with the calibration transfer on. (The tolerance's
    // edit and up-down are one spin box, "Tol".)
    const bool transfer = isChecked("TransferCalibration");
    for (const char* name : {"ReferenceInstrN", "IgnoreIfNoStandardInstrument", "Remind", "AutoCalibration",
                             "ConstOnly", "DoNotChangeAbs", "Tol"}) {
        enabled[name] = transfer;
    }
    // Quality control by air mass (old style) or by slant ozone, optionally with a limit per model.
    const bool oldStyle = isChecked("OldStyle");
    const bool maxSlantOzone = isChecked("MaxSO");
    const bool separateModels = isChecked("SeparateMK");
    enabled["GraphLimitedMu"] = oldStyle;
    enabled["MaxMu"] = oldStyle;
    enabled["SeparateMK"] = maxSlantOzone;
    for (const char* name : {"MKIISO", "MKIIISO", "MKIVSO", "MKLabel"}) enabled[name] = separateModels && maxSlantOzone;
    enabled["MaxSlantOzone"] = !separateModels;
    enabled["MaxO3"] = isChecked("LimitMaxO3");
    enabled["MinO3"] = isChecked("LimitMinO3");
    // The cross-sections are chosen only for the new weighting coefficients.
    const bool newWeightings = isChecked("UseNewWeightings");
    enabled["BassNPaur"] = newWeightings;
    enabled["Brion"] = newWeightings;
    enabled["UseO3FromBfile"] = isChecked("CalculateAerosol");
    // The heights' edits and up-downs are one spin box each.
    enabled["OzoneUpDown"] = !isChecked("OzoneDefault");
    enabled["RayleighUpDown"] = !isChecked("RayleighDefault");
    // The R6 limit follows whether "Limit SL values" can be used, which it always can.
    enabled["R6stdLimit"] = true;
    enabled["DontSaveNumbers"] = isChecked("SaveUnrecognized");
    return enabled;
}

std::vector<std::pair<std::string, std::string>> ClickConsequences(std::string_view control, bool checked) {
    if (!checked) return {};
    // Aerosol and ozone temperature are computed only from recalculated data.
    if (control == "CalculateAerosol" || control == "CalculateTemperature") return {{"Recalculate", "true"}};
    if (control == "OzoneDefault") return {{"OzoneUpDown", std::to_string(kDefaultOzoneHeight)}};
    if (control == "RayleighDefault") return {{"RayleighUpDown", std::to_string(kDefaultRayleighHeight)}};
    return {};
}

}  // namespace quorvane
