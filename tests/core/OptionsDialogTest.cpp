// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's rules without its widgets: which option each control carries and when it is
// taken, the enabling rules and the limits checked at OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "options/EntryValidation.h"
#include "options/OptionTable.h"
#include "options/Options.h"
#include "options/OptionsDialogControls.h"
#include "options/OptionsDialogRules.h"

namespace quorvane {
namespace {

// Each control name may appear only once and must be the option's own name, not an alias. Each
// control's option is gathered through TrackedName for the second loop.
TEST(OptionsDialogControlsTest, EveryOptionHasOneControlOrIsKeptOutsideTheDialog) {
    std::set<std::string> tracked;
    std::set<std::string_view> names;
    for (const OptionControl& control : OptionsDialogControls()) {
        EXPECT_TRUE(names.insert(control.name).second) << control.name << " twice";
        const OptionEntry* entry = FindOptionEntry(std::string(control.name));
        ASSERT_NE(entry, nullptr) << control.name;
        EXPECT_EQ(entry->name, control.name) << "a control is named after its option, not an alias";
        tracked.insert(entry->TrackedName());
    }
    for (const std::string& option : Options::Names()) {
        const auto& outside = OptionsWithoutDialogControl();
        const bool kept = std::find(outside.begin(), outside.end(), option) != outside.end();
        // Comparing the two booleans with EXPECT_NE means exactly one must hold. An option either
        // has a control or is listed as kept outside the dialog, never both and never neither.
        EXPECT_NE(tracked.count(option) > 0, kept) << option;
    }
}

// Controls named in atChange must be taken at the change. Every other control in
// OptionsDialogControls must not be, so adding a control means deciding which side it belongs on.
TEST(OptionsDialogControlsTest, ImmediateAndReadAtUseOptionsFollowTheirControlOthersWaitForOk) {
    const std::set<std::string> atChange = {
        // switches that take effect at the click
        "ApplySLcorrection", "InterpolCal", "ReadDSOnly", "MustHaveDh", "SaveUnrecognized", "DontSaveNumbers",
        "LS", "CSV", "ETCs", "fz", "db", "sl_tc", "SaveCoGraphFile", "SaveFmGraphFile", "SaveHGGraphFile",
        "SaveOptOnExit", "RememberLastDir", "RememberWinSize", "QuickProcess",
        // options the processing reads from the dialog at the moment of use
        "LimitMaxO3", "MaxO3", "LimitMinO3", "MinO3", "LimitIntensity", "OldStyle", "MaxSO", "MaxSlantOzone",
        "SeparateMK", "MKIISO", "MKIIISO", "MKIVSO", "OzoneUpDown", "OzoneDefault", "RayleighUpDown",
        "RayleighDefault", "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5",
        "UseO3FromBfile", "LimitTE", "LimitSL", "R6stdLimit", "UVFiles", "SaveUmkher", "Logs"};
    for (const OptionControl& control : OptionsDialogControls()) {
        const bool immediate = atChange.count(std::string(control.name)) > 0;
        EXPECT_EQ(control.taking == OptionTaking::AtChange, immediate) << control.name;
    }
}

// The pictures decide the text shown for each control. MaxMu 0.5 shows as ".5". BassNPaur false
// makes the Brion control show true. PlotAodSlit 3 checks RadioButton3 and leaves RadioButton5
// unchecked. SaveAsDefault is not a control.
TEST(OptionsDialogControlsTest, ShownTextsUseTheControlsPictures) {
    Options o;
    o.MaxStd = 2.3;
    o.MaxMu = 0.5;
    o.BassNPaur = false;
    o.PlotAodSlit = 3;
    o.Tolerance = 0;
    o.MaxO3 = 1000;
    EXPECT_EQ(ShownOptionText(o, *FindOptionControl("MaxStd")), "2.3");
    EXPECT_EQ(ShownOptionText(o, *FindOptionControl("MaxMu")), ".5");
    EXPECT_EQ(ShownOptionText(o, *FindOptionControl("BassNPaur")), "false");
    EXPECT_EQ(ShownOptionText(o, *FindOptionControl("Brion")), "true");
    EXPECT_EQ(ShownOptionText(o, *FindOptionControl("RadioButton3")), "true");
    EXPECT_EQ(ShownOptionText(o, *FindOptionControl("RadioButton5")), "false");
    EXPECT_EQ(ShownOptionText(o, *FindOptionControl("Tol")), "0");
    EXPECT_EQ(ShownOptionText(o, *FindOptionControl("MaxO3")), "1000");
    EXPECT_EQ(FindOptionControl("SaveAsDefault"), nullptr);
}

// Lists the checked switches, the controls that must be enabled and the controls that must be
// disabled. Controls in neither set are not checked.
struct EnablingCase {
    std::set<std::string> checked;
    std::set<std::string> enabled;   // must be enabled
    std::set<std::string> disabled;  // must be disabled
};

class EnablingRulesTest : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(EnablingRulesTest, ControlsFollowTheirSwitches) {
    const EnablingCase& c = GetParam();
    // EnabledControls asks the predicate whether each switch is checked and returns a map from
    // control name to enabled. The ASSERT below requires every listed control to be in that map.
    const auto enabled = EnabledControls([&](std::string_view name) { return c.checked.count(std::string(name)) > 0; });
    for (const std::string& name : c.enabled) {
        ASSERT_TRUE(enabled.count(name)) << name;
        EXPECT_TRUE(enabled.at(name)) << name;
    }
    for (const std::string& name : c.disabled) {
        ASSERT_TRUE(enabled.count(name)) << name;
        EXPECT_FALSE(enabled.at(name)) << name;
    }
}

// These cases show that SeparateMK counts only when MaxSO is chosen; under OldStyle the model
// limits stay disabled. MaxO3 and MinO3 follow only their own switch. With the default boxes
// unchecked the height controls are enabled. UseO3FromBfile and DontSaveNumbers need aerosol and
// SaveUnrecognized.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnablingRulesTest,
    ::testing::Values(
        // the calibration transfer's settings
        EnablingCase{{"TransferCalibration"},
                     {"ReferenceInstrN", "IgnoreIfNoStandardInstrument", "Remind", "AutoCalibration", "ConstOnly",
                      "DoNotChangeAbs", "Tol"},
                     {}},
        EnablingCase{{},
                     {},
                     {"ReferenceInstrN", "IgnoreIfNoStandardInstrument", "Remind", "AutoCalibration", "ConstOnly",
                      "DoNotChangeAbs", "Tol"}},
        // old-style quality control: air-mass limit; MaxSlantOzone stays enabled without SeparateMK
        EnablingCase{{"OldStyle"},
                     {"GraphLimitedMu", "MaxMu", "MaxSlantOzone"},
                     {"SeparateMK", "MKIISO", "MKIIISO", "MKIVSO", "MKLabel"}},
        // slant ozone, one limit
        EnablingCase{{"MaxSO"}, {"SeparateMK", "MaxSlantOzone"}, {"GraphLimitedMu", "MaxMu", "MKIISO", "MKLabel"}},
        // slant ozone by model
        EnablingCase{{"MaxSO", "SeparateMK"},
                     {"SeparateMK", "MKIISO", "MKIIISO", "MKIVSO", "MKLabel"},
                     {"MaxSlantOzone", "MaxMu"}},
        // a model switch left checked from before does not enable the model limits under old style
        EnablingCase{{"OldStyle", "SeparateMK"}, {"MaxMu"}, {"SeparateMK", "MKIISO", "MaxSlantOzone"}},
        EnablingCase{{"LimitMaxO3"}, {"MaxO3"}, {"MinO3"}},
        EnablingCase{{"LimitMinO3"}, {"MinO3"}, {"MaxO3"}},
        EnablingCase{{"UseNewWeightings"}, {"BassNPaur", "Brion"}, {}},
        EnablingCase{{}, {"OzoneUpDown", "RayleighUpDown", "R6stdLimit"},
                     {"BassNPaur", "Brion", "UseO3FromBfile", "DontSaveNumbers"}},
        EnablingCase{{"CalculateAerosol", "OzoneDefault", "RayleighDefault", "SaveUnrecognized"},
                     {"UseO3FromBfile", "DontSaveNumbers", "R6stdLimit"},
                     {"OzoneUpDown", "RayleighUpDown"}}));

TEST(ClickConsequencesTest, AerosolAndTemperatureNeedRecalculationDefaultsResetTheHeights) {
    using Changes = std::vector<std::pair<std::string, std::string>>;
    // Each consequence is an option name with the text to set. Checking aerosol or temperature
    // turns on Recalculate. Checking a default resets its height, 22 for ozone and 50 for
    // Rayleigh. Unchecking gives no change.
    EXPECT_EQ(ClickConsequences("CalculateAerosol", true), (Changes{{"Recalculate", "true"}}));
    EXPECT_EQ(ClickConsequences("CalculateTemperature", true), (Changes{{"Recalculate", "true"}}));
    EXPECT_EQ(ClickConsequences("CalculateAerosol", false), Changes{});
    EXPECT_EQ(ClickConsequences("OzoneDefault", true), (Changes{{"OzoneUpDown", "22"}}));
    EXPECT_EQ(ClickConsequences("RayleighDefault", true), (Changes{{"RayleighUpDown", "50"}}));
    EXPECT_EQ(ClickConsequences("OzoneDefault", false), Changes{});
    EXPECT_EQ(ClickConsequences("Recalculate", true), Changes{});
}

class LimitValidationTest : public ::testing::Test {
protected:
    std::optional<InvalidEntry> Check() const {
        return FindInvalidLimit([this](std::string_view name) { return texts.at(std::string(name)); });
    }
    std::map<std::string, std::string> texts{{"MaxStd", "2.5"},          {"MaxMu", "3.5"},     {"MaxSlantOzone", "1000"},
                                             {"MKIISO", "1000"},          {"MKIIISO", "2000"},  {"MKIVSO", "800"}};
};

TEST_F(LimitValidationTest, NumbersPass) {
    // Surrounding spaces, a leading dot and an exponent such as "8e2" are all read as numbers.
    texts["MaxStd"] = " 2.5 ";
    texts["MaxMu"] = ".5";
    texts["MKIVSO"] = "8e2";
    EXPECT_FALSE(Check());
}

TEST_F(LimitValidationTest, CommaInMaxStdGivesItsMessageAndFocus) {
    texts["MaxStd"] = "2,5";
    // MaxMu is also invalid here. The result must still name MaxStd, which shows that only the
    // first invalid limit in check order is reported.
    texts["MaxMu"] = "x";  // checked after MaxStd
    const auto invalid = Check();
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->control, "MaxStd");
    EXPECT_EQ(invalid->message,
              "\"2,5\"is not a valid value for maximum allowed ozone std. Please enter a valid number.");
}

TEST_F(LimitValidationTest, EachLimitHasItsMessage) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"MaxMu", "maximum allowed ozone air mass"}, {"MaxSlantOzone", "maximum allowed slant ozone"},
        {"MKIISO", "maximum allowed slant ozone"},   {"MKIIISO", "maximum allowed slant ozone"},
        {"MKIVSO", "maximum allowed slant ozone"}};
    // Each limit is emptied in turn and restored afterwards, so only one entry is invalid at a
    // time. The four slant-ozone limits share one meaning text.
    for (const auto& [control, meaning] : cases) {
        auto saved = texts[control];
        texts[control] = "";
        const auto invalid = Check();
        ASSERT_TRUE(invalid) << control;
        EXPECT_EQ(invalid->control, control);
        EXPECT_EQ(invalid->message, "\"\"is not a valid value for " + meaning + ". Please enter a valid number.");
        texts[control] = saved;
    }
}

TEST(EntryValidationTest, WholeNumbersAndNumbers) {
    // CheckWholeNumber accepts a negative whole number and refuses "1.5". CheckNumber accepts
    // "-0.25" but refuses the comma decimal "0,25".
    EXPECT_FALSE(CheckWholeNumber("ndETC1", "-12", "x"));
    const auto invalid = CheckWholeNumber("ndETC2", "1.5", "the ND2 ETC correction");
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->control, "ndETC2");
    EXPECT_EQ(invalid->message, "\"1.5\" is not a valid value for the ND2 ETC correction. Please enter a whole number.");
    EXPECT_FALSE(CheckNumber("TimeCorrection", "-0.25", "x"));
    EXPECT_TRUE(CheckNumber("TimeCorrection", "0,25", "x"));
}

}  // namespace
}  // namespace quorvane
