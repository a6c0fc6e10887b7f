// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CalibrationFields.h"

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "common/TextFormat.h"
#include "constants/OneInstrument.h"
#include "options/OptionTable.h"

namespace quorvane {

namespace {

// An ICF edit: its name, its picture, the field it shows and what its message calls it.
struct IcfEdit {
    // The key of this edit in CalibrationFields::Texts; IsIcfEdit, CheckIcfEdit and TakeIcfEdits
    // all look edits up by comparing a control's name with it.
    std::string name;
    const char* picture;
    // Callers test real first and call whole otherwise, so each entry built below sets exactly one
    // of the two accessors.
    std::function<double&(InstrumentConstants&)> real;  // for the real fields
    std::function<int&(InstrumentConstants&)> whole;    // for the integer fields
    std::string what;
    // FieldsOfCalibration multiplies by this factor and TakeIcfEdits divides by it. For example, a
    // DeadTime of 3e-8 is shown as 30, and a typed 30 is stored as 30 / 1e9.
    double shownScale = 1;  // the dead time is shown in nanoseconds
};

// The order of this table is the order in which TakeIcfEdits checks the edits, so its first
// invalid entry is reported in this order: Edit1..Edit5, AF0..AF5, the ETCs, PC, the absorption
// coefficients, DT, CalStep and Zero.
std::vector<IcfEdit> BuildIcfEdits() {
    std::vector<IcfEdit> edits;
    for (int k = 1; k <= 5; ++k) {
        // Edit k holds TC[k + 1], so Edit1 is TC[2] and Edit5 is TC[6].
        const auto slot = static_cast<std::size_t>(k + 1);
        edits.push_back({"Edit" + std::to_string(k), "0.#####",
                         [slot](InstrumentConstants& c) -> double& { return c.TC[slot]; }, nullptr,
                         "the temperature coefficient " + std::to_string(k)});
    }
    for (int f = 0; f <= 5; ++f) {
        const auto filter = static_cast<std::size_t>(f);
        edits.push_back({"AF" + std::to_string(f), "0.###",
                         [filter](InstrumentConstants& c) -> double& { return c.NdFilter[filter].AF; }, nullptr,
                         "the attenuation of filter " + std::to_string(f)});
    }
    edits.push_back({"O3ETC", "###0", [](InstrumentConstants& c) -> double& { return c.O3ETC; }, nullptr, "the O3 ETC"});
    edits.push_back({"SO2ETC", "###0", [](InstrumentConstants& c) -> double& { return c.SO2ETC; }, nullptr, "the SO2 ETC"});
    edits.push_back({"PC", "0.###0", [](InstrumentConstants& c) -> double& { return c.PC; }, nullptr, "PC"});
    edits.push_back({"O3Abs", "0.#####", [](InstrumentConstants& c) -> double& { return c.O3Abs; }, nullptr,
                     "the O3 absorption coefficient"});
    edits.push_back({"SO2Abs", "0.#####", [](InstrumentConstants& c) -> double& { return c.SO2Abs; }, nullptr,
                     "the SO2 absorption coefficient"});
    edits.push_back({"O3SO2Abs", "0.#####", [](InstrumentConstants& c) -> double& { return c.O3SO2Abs; }, nullptr,
                     "the O3 absorption coefficient of SO2"});
    edits.push_back({"DT", "##", [](InstrumentConstants& c) -> double& { return c.DeadTime; }, nullptr,
                     "the dead time in nanoseconds", 1e9});
    edits.push_back({"CalStep", "##0", nullptr, [](InstrumentConstants& c) -> int& { return c.CalStep; },
                     "the cal step"});
    edits.push_back({"Zero", "###0", nullptr, [](InstrumentConstants& c) -> int& { return c.Zero; }, "the zero"});
    return edits;
}

const std::vector<IcfEdit>& IcfEdits() {
    // A function-local static, built on the first call and shared by every function in this file.
    static const std::vector<IcfEdit> edits = BuildIcfEdits();
    return edits;
}

constexpr int kZenithCoefficients = 9;
constexpr int kStraySlits = 6;
const char* const kStrayLightModelEdits[] = {"StrayLightA", "StrayLightB", "StrayLightC"};

std::string StraySlitEdit(int slit) { return "StraySlit" + std::to_string(slit); }

// Maps a control name to the matching stray-light field inside `record`, or to nullptr for any
// other name. FieldsOfCalibration reads through the pointer, TakeStrayLightEdit writes through it,
// and IsStrayLightEdit only tests it.
double* StrayLightField(const std::string& control, InstrumentConstants& record) {
    if (control == kStrayLightModelEdits[0]) return &record.StrayLightFit.A;
    if (control == kStrayLightModelEdits[1]) return &record.StrayLightFit.B;
    if (control == kStrayLightModelEdits[2]) return &record.StrayLightFit.C;
    for (int s = 0; s < kStraySlits; ++s) {
        if (control == StraySlitEdit(s)) return &record.StrayLight[static_cast<std::size_t>(RecordSlitOfStraySlit(s))];
    }
    return nullptr;
}

// One picture for each row of the dispersion table: fixed point for row 0, six decimals for row 1
// and exponent form for row 2.
const char* const kDispersionPictures[3] = {"####.0##", "0.######", "0.####e+00"};

// The texts outside the ICF table, the zenith coefficients and the stray-light edits that
// FieldsOfCalibration also fills; EmptyCalibrationFields clears them too.
const char* const kEmptiedTexts[] = {
    "O3ETC", "SO2ETC", "NewO3ETC", "NewSO2ETC", "O3Abs", "SO2Abs", "O3SO2Abs", "TimeCorrection", "DT",
    "CalStep", "Zero", "CalR5", "CalR6", "PC", "CalTime", "StartJD", "EndDate", "EndJD",
    "ICFFileNameLabel", "DCFFileNameLabel", "ZSFileNameLabel", "UVRESFileNameLabel"};

}  // namespace

// Gives every key that FieldsOfCalibration fills an empty text, so the dialog blanks each control.
// Dispersion keeps its default empty strings and PcHighlighted stays false.
CalibrationFields EmptyCalibrationFields() {
    CalibrationFields fields;
    for (const IcfEdit& edit : IcfEdits()) fields.Texts[edit.name] = "";
    for (const char* name : kEmptiedTexts) fields.Texts[name] = "";
    for (int k = 1; k <= kZenithCoefficients; ++k) fields.Texts["ZsCoef" + std::to_string(k)] = "";
    for (int s = 0; s < kStraySlits; ++s) fields.Texts[StraySlitEdit(s)] = "";
    for (const char* name : kStrayLightModelEdits) fields.Texts[name] = "";
    return fields;
}

CalibrationFields FieldsOfCalibration(const OneInstrument& instrument, int index, const CalibrationDateTexts& texts) {
    // The accessors of the ICF edits serve taking as well, so they read from a copy.
    InstrumentConstants c = instrument.CalibrationAt(index);
    CalibrationFields fields;
    auto& t = fields.Texts;
    for (const IcfEdit& edit : IcfEdits()) {
        // Integer fields are widened to double so that FormatFloat serves both kinds. Real fields
        // are scaled for display, as with DT.
        const double value = edit.real ? edit.real(c) * edit.shownScale : edit.whole(c);
        t[edit.name] = FormatFloat(edit.picture, value);
    }
    fields.PcHighlighted = c.PC != 0;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t slit = 0; slit < 6; ++slit) {
            // Row r shows Dispersion[slit][r + 1], so slot 0 of each slit's coefficients never
            // appears. For example, row 0 of slit 3 shows Dispersion[3][1].
            fields.Dispersion[row][slit] = FormatFloat(kDispersionPictures[row], c.Dispersion[slit][row + 1]);
        }
    }
    t["NewO3ETC"] = FormatFloat("###0", c.NewO3ETC);
    t["NewSO2ETC"] = FormatFloat("###0", c.NewSO2ETC);
    t["TimeCorrection"] = FormatFloat("##0.00", c.TimeCorrection);
    t["CalR5"] = FormatFloat("###0", c.CalR5);
    t["CalR6"] = FormatFloat("###0", c.CalR6);
    // StrayLightField matches every StraySlit name and every model name, so the pointer
    // dereferenced on this line and the next is not null.
    for (int s = 0; s < kStraySlits; ++s) t[StraySlitEdit(s)] = FormatOptionReal(*StrayLightField(StraySlitEdit(s), c));
    for (const char* name : kStrayLightModelEdits) t[name] = FormatOptionReal(*StrayLightField(name, c));

    // Subtracting the floor of StartingDate leaves its fraction of a day, which TimeOfDay turns
    // into the time text.
    t["CalTime"] = texts.TimeOfDay(c.StartingDate - std::floor(c.StartingDate));
    t["StartJD"] = std::to_string(DayOfYear(c.StartingDate));
    // The last calibration is in force up to today; any earlier one ends where the next
    // calibration starts.
    const bool last = index == instrument.CalibrationCount() - 1;
    if (last) {
        t["EndDate"] = "Today";
        t["EndJD"] = std::to_string(DayOfYear(texts.Today()));
    } else {
        const DateTime next = instrument.CalibrationAt(index + 1).StartingDate;
        t["EndDate"] = texts.ShortDate(next);
        t["EndJD"] = std::to_string(DayOfYear(next));
    }
    for (int k = 1; k <= kZenithCoefficients; ++k) {
        // ZsCoef1..ZsCoef9 show ZsCoef[0..8].
        t["ZsCoef" + std::to_string(k)] = FormatFloat("0.#####", c.ZsCoef[static_cast<std::size_t>(k - 1)]);
    }
    t["ICFFileNameLabel"] = c.IcfFile.Str();
    t["DCFFileNameLabel"] = c.DcfFile.Str();
    t["ZSFileNameLabel"] = c.ZsFile.Str();
    t["UVRESFileNameLabel"] = c.UvResFile.Str();
    return fields;
}

bool IsIcfEdit(const std::string& control) {
    for (const IcfEdit& edit : IcfEdits()) {
        if (edit.name == control) return true;
    }
    return false;
}

bool IsLampRatioEdit(const std::string& control) {
    return control == "CalR6" || control == "CalR5" || control == "TimeCorrection";
}

bool IsReplacementEtcEdit(const std::string& control) { return control == "NewO3ETC" || control == "NewSO2ETC"; }

// The probe exists only so StrayLightField has a record to point into; the answer depends on the
// name alone.
bool IsStrayLightEdit(const std::string& control) {
    InstrumentConstants probe{};
    return StrayLightField(control, probe) != nullptr;
}

bool TakeStrayLightEdit(const std::string& control, const std::string& text, InstrumentConstants& record) {
    double* field = StrayLightField(control, record);
    // A non-empty result from CheckNumber means the text is not a number. Both that case and an
    // unknown control return false before anything is written.
    if (field == nullptr || CheckNumber(control, text, "")) return false;
    *field = ParseOptionReal(control, text);
    return true;
}

// A control that is not an ICF edit gives nullopt, the same as a valid text, so callers must use
// IsIcfEdit to tell the two apart.
std::optional<InvalidEntry> CheckIcfEdit(const std::string& control, const std::string& text) {
    for (const IcfEdit& edit : IcfEdits()) {
        if (edit.name == control) {
            return edit.real ? CheckNumber(edit.name, text, edit.what) : CheckWholeNumber(edit.name, text, edit.what);
        }
    }
    return std::nullopt;
}

std::optional<InvalidEntry> TakeIcfEdits(const std::map<std::string, std::string>& texts, InstrumentConstants& record) {
    // All values go into a copy and are written back only after every edit has passed its check,
    // so a failure partway through leaves record unchanged.
    InstrumentConstants taken = record;
    for (const IcfEdit& edit : IcfEdits()) {
        const auto found = texts.find(edit.name);
        // A missing key is checked and parsed as an empty text.
        const std::string text = found != texts.end() ? found->second : "";
        if (auto invalid = CheckIcfEdit(edit.name, text)) return invalid;
        if (edit.real) {
            edit.real(taken) = ParseOptionReal(edit.name, text) / edit.shownScale;
        } else {
            // Any value in the int range is accepted; CheckWholeNumber has already refused texts
            // that do not convert.
            edit.whole(taken) = static_cast<int>(ParseOptionInt(edit.name, text, INT_MIN, INT_MAX));
        }
    }
    record = taken;
    return std::nullopt;
}

}  // namespace quorvane
