// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsDialogControls.h"

#include "common/TextFormat.h"
#include "options/OptionTable.h"
#include "options/Options.h"

namespace quorvane {

namespace {

using Kind = OptionControlKind;
// Short names for the two takings, so each row below stays on one line.
constexpr OptionTaking kOk = OptionTaking::AtOk;
// Options read by the processing at the moment of use, and the switches that take effect at the
// click: both follow their control at once.
constexpr OptionTaking kNow = OptionTaking::AtChange;

// Rows run page by page and, within a page, group by group. ShownOptionText passes each name to
// GetByName, which throws OptionError for a name the option table does not resolve. Both buttons
// of each two-way choice have a row, such as "Append"/"CreateNew" and "BassNPaur"/"Brion", and
// RadioButton1..5 are the five buttons of the AOD slit choice. Only MaxStd and MaxMu carry a
// picture, "##.0"; every other control shows the option's own text.
const std::vector<OptionControl> kControls = {
    // "Program"
    {"RememberLastDir", Kind::CheckBox, kNow, ""},
    {"RememberWinSize", Kind::CheckBox, kNow, ""},
    {"SaveOptOnExit", Kind::CheckBox, kNow, ""},
    // "Calculations", group "General"
    {"Recalculate", Kind::CheckBox, kOk, ""},
    {"CalculateAerosol", Kind::CheckBox, kOk, ""},
    {"UseO3FromBfile", Kind::CheckBox, kNow, ""},
    {"CalculateTemperature", Kind::CheckBox, kOk, ""},
    {"QuickProcess", Kind::CheckBox, kNow, ""},
    {"ReadDSOnly", Kind::CheckBox, kNow, ""},
    {"UVFiles", Kind::CheckBox, kNow, ""},
    {"SaveUmkher", Kind::CheckBox, kNow, ""},
    {"MustHaveDh", Kind::CheckBox, kNow, ""},
    {"ApplySLcorrection", Kind::CheckBox, kNow, ""},
    {"InterpolCal", Kind::CheckBox, kNow, ""},
    // group "Ozone limitations"
    {"GraphLimitedStd", Kind::CheckBox, kOk, ""},
    {"MaxStd", Kind::Edit, kOk, "##.0"},
    {"OldStyle", Kind::RadioButton, kNow, ""},
    {"GraphLimitedMu", Kind::CheckBox, kOk, ""},
    {"MaxMu", Kind::Edit, kOk, "##.0"},
    {"MaxSO", Kind::RadioButton, kNow, ""},
    {"MaxSlantOzone", Kind::Edit, kNow, ""},
    {"SeparateMK", Kind::CheckBox, kNow, ""},
    {"MKIISO", Kind::Edit, kNow, ""},
    {"MKIIISO", Kind::Edit, kNow, ""},
    {"MKIVSO", Kind::Edit, kNow, ""},
    // group "Air mass factor parameters"
    {"OzoneUpDown", Kind::SpinBox, kNow, ""},
    {"OzoneDefault", Kind::CheckBox, kNow, ""},
    {"RayleighUpDown", Kind::SpinBox, kNow, ""},
    {"RayleighDefault", Kind::CheckBox, kNow, ""},
    {"UseRealRayleigh", Kind::CheckBox, kOk, ""},
    // group "SL limits"
    {"LimitSL", Kind::CheckBox, kNow, ""},
    {"R6stdLimit", Kind::Edit, kNow, ""},
    // group "Limitations"
    {"LimitMaxO3", Kind::CheckBox, kNow, ""},
    {"MaxO3", Kind::Edit, kNow, ""},
    {"LimitMinO3", Kind::CheckBox, kNow, ""},
    {"MinO3", Kind::Edit, kNow, ""},
    {"RadioButton1", Kind::RadioButton, kNow, ""},
    {"RadioButton2", Kind::RadioButton, kNow, ""},
    {"RadioButton3", Kind::RadioButton, kNow, ""},
    {"RadioButton4", Kind::RadioButton, kNow, ""},
    {"RadioButton5", Kind::RadioButton, kNow, ""},
    {"nd0", Kind::CheckBox, kOk, ""},
    {"nd1", Kind::CheckBox, kOk, ""},
    {"nd2", Kind::CheckBox, kOk, ""},
    {"nd3", Kind::CheckBox, kOk, ""},
    {"nd4", Kind::CheckBox, kOk, ""},
    {"nd5", Kind::CheckBox, kOk, ""},
    {"LimitIntensity", Kind::CheckBox, kNow, ""},
    // "Output"
    {"Append", Kind::RadioButton, kOk, ""},
    {"CreateNew", Kind::RadioButton, kOk, ""},
    {"SaveOzoneAvgFile", Kind::CheckBox, kOk, ""},
    {"ETCs", Kind::CheckBox, kNow, ""},
    {"SaveSlAvgFile", Kind::CheckBox, kOk, ""},
    {"SaveHgAvgFile", Kind::CheckBox, kOk, ""},
    {"CSV", Kind::CheckBox, kNow, ""},
    {"SameOutputDirectory", Kind::CheckBox, kOk, ""},
    {"SaveDsGraphFile", Kind::CheckBox, kOk, ""},
    {"fz", Kind::CheckBox, kNow, ""},
    {"LS", Kind::CheckBox, kNow, ""},
    {"db", Kind::CheckBox, kNow, ""},
    {"SaveZsGraphFile", Kind::CheckBox, kOk, ""},
    {"SaveSLGraphFile", Kind::CheckBox, kOk, ""},
    {"sl_tc", Kind::CheckBox, kNow, ""},
    {"SaveHGGraphFile", Kind::CheckBox, kNow, ""},
    {"Logs", Kind::CheckBox, kNow, ""},
    {"DhSum", Kind::CheckBox, kOk, ""},
    {"SaveCoGraphFile", Kind::CheckBox, kNow, ""},
    {"SaveFmGraphFile", Kind::CheckBox, kNow, ""},
    // "Intercomparison"
    {"TransferCalibration", Kind::CheckBox, kOk, ""},
    {"ReferenceInstrN", Kind::Edit, kOk, ""},
    {"IgnoreIfNoStandardInstrument", Kind::RadioButton, kOk, ""},
    {"Remind", Kind::RadioButton, kOk, ""},
    {"AutoCalibration", Kind::RadioButton, kOk, ""},
    {"ConstOnly", Kind::RadioButton, kOk, ""},
    {"DoNotChangeAbs", Kind::CheckBox, kOk, ""},
    {"ZeroSO2", Kind::CheckBox, kOk, ""},
    {"Tol", Kind::SpinBox, kOk, ""},
    // "Graphics"
    {"GraphOld", Kind::CheckBox, kOk, ""},
    {"GraphNew", Kind::CheckBox, kOk, ""},
    {"GraphDs", Kind::CheckBox, kOk, ""},
    {"GraphZs", Kind::CheckBox, kOk, ""},
    {"GraphFz", Kind::CheckBox, kOk, ""},
    {"GraphFm", Kind::CheckBox, kOk, ""},
    {"GraphLineWidth", Kind::SpinBox, kOk, ""},
    {"GraphMarkerSize", Kind::SpinBox, kOk, ""},
    {"ColourBlindSafe", Kind::RadioButton, kOk, ""},
    {"ClassicColours", Kind::RadioButton, kOk, ""},
    // "Advanced"
    {"UseActualAF", Kind::CheckBox, kOk, ""},
    {"UseNewWeightings", Kind::CheckBox, kOk, ""},
    {"BassNPaur", Kind::RadioButton, kOk, ""},
    {"Brion", Kind::RadioButton, kOk, ""},
    {"LimitTE", Kind::CheckBox, kNow, ""},
    {"UseAFasETC", Kind::CheckBox, kOk, ""},
    {"SaveUnrecognized", Kind::CheckBox, kNow, ""},
    {"DontSaveNumbers", Kind::CheckBox, kNow, ""},
};

// Named as in Options. Kept out of kControls, so the dialog's loop over the controls never binds
// or shows them.
const std::vector<std::string_view> kWithoutControl = {
    "WinLeft", "WinTop", "WinWidth", "WinHeight", "LastDir", "CrossSectionDir", "OutputDir",
};

// Switch text is "true"/"false" and is shown as is, so only edits and spin boxes can use a
// picture.
bool IsSwitch(OptionControlKind kind) { return kind == Kind::CheckBox || kind == Kind::RadioButton; }

}  // namespace

// Returns the static table itself, so pointers into it, such as those from FindOptionControl, stay
// valid for the life of the program.
const std::vector<OptionControl>& OptionsDialogControls() { return kControls; }

// A linear search with an exact, case-sensitive comparison, unlike FindOptionEntry, which ignores
// case. For example, "maxstd" finds nothing here even though GetByName accepts it. The first
// matching row wins.
const OptionControl* FindOptionControl(std::string_view name) {
    for (const OptionControl& control : kControls) {
        if (control.name == name) return &control;
    }
    return nullptr;
}

// Reads the option's text through its control name, so an unknown name throws OptionError from
// GetByName. For an edit or spin box with a picture, the text is parsed back into a number and
// formatted by the picture. For MaxStd, its text is turned into 2.5 by ParseOptionReal and then
// laid out by "##.0". A text that is not a number makes ParseOptionReal throw OptionError naming
// the option.
std::string ShownOptionText(const Options& options, const OptionControl& control) {
    const std::string text = options.GetByName(std::string(control.name));
    if (IsSwitch(control.kind) || control.picture.empty()) return text;
    return FormatFloat(control.picture, ParseOptionReal(std::string(control.name), text));
}

// Returns the static list itself, in the order written above.
const std::vector<std::string_view>& OptionsWithoutDialogControl() { return kWithoutControl; }

}  // namespace quorvane
