// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/AxisLimitsModel.h"

#include <cmath>
#include <cstdlib>

#include "common/TextFormat.h"

namespace quorvane {

namespace {

std::string WholeNumber(double value) { return FormatFloat("###0", value); }

// The number a limit edit holds: the whole text, blanks around it allowed, must be a number.
bool ParseLimit(const std::string& text, double& value) {
    // strtod skips leading whitespace itself, and trailing blanks and tabs are skipped below. Any
    // other text left over, as in "12abc", rejects the value. Empty text fails because end ==
    // begin, and "inf" fails the isfinite test.
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0' && std::isfinite(value);
}

}  // namespace

bool AxisLimitsModel::Open(ClickedAxis axis, const GraphPageChoices& choices, AxisRange left, AxisRange right) {
    if (axis == ClickedAxis::Other) {
        // A click on any other axis edits the right axis and keeps the Presets that were last set.
        EditedAxis = VerticalAxis::Right;
    } else {
        const std::optional<AxisLimitPresets> presets = AxisLimitPresetsFor(axis, choices);
        // When the clicked axis has no presets, no dialog opens and nothing changes.
        if (!presets) return false;
        Presets = *presets;
        EditedAxis = axis == ClickedAxis::Left ? VerticalAxis::Left : VerticalAxis::Right;
    }
    for (std::size_t i = 0; i < Presets.size(); ++i)
        PresetCaptions[i] = WholeNumber(Presets[i].Low) + "/" + WholeNumber(Presets[i].High);
    const AxisRange current = EditedAxis == VerticalAxis::Left ? left : right;
    // Both limits are cut toward zero, so 299.7 becomes 299. The edits and Cancel both use these
    // cut values.
    opened_ = {std::trunc(current.Min), std::trunc(current.Max)};
    ShowRange(opened_);
    Custom = true;
    return true;
}

void AxisLimitsModel::ChoosePreset(int index) {
    // An index outside 0..2 leaves the edits unchanged.
    if (index < 0 || index >= static_cast<int>(Presets.size())) return;
    const AxisLimitPair& pair = Presets[static_cast<std::size_t>(index)];
    MinText = WholeNumber(pair.Low);
    MaxText = WholeNumber(pair.High);
}

void AxisLimitsModel::ShowRange(AxisRange range) {
    MinText = WholeNumber(range.Min);
    MaxText = WholeNumber(range.Max);
}

AxisLimitsModel::Outcome AxisLimitsModel::Accept() const {
    Outcome outcome;
    // Min is checked before Max, so when both are bad the message quotes the Min text. Each parsed
    // value goes to the right limit by comparing the pointer with &MinText.
    for (const std::string* text : {&MinText, &MaxText}) {
        double value = 0;
        if (!ParseLimit(*text, value)) {
            outcome.Message = "\"" + *text + "\" is not a number. The axis keeps its limits.";
            return outcome;
        }
        (text == &MinText ? outcome.Range.Min : outcome.Range.Max) = value;
    }
    // Equal limits are refused as well, so 300/300 fails.
    if (outcome.Range.Min >= outcome.Range.Max) {
        outcome.Message = "The minimum must be below the maximum. The axis keeps its limits.";
        return outcome;
    }
    outcome.Accepted = true;
    return outcome;
}

}  // namespace quorvane
