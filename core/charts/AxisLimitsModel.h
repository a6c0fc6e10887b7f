// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Axis limits" dialog as data: which vertical axis it edits, its three presets, the texts of
// its Min and Max edits, and what OK and Cancel give the axis.
#include <array>
#include <string>

#include "charts/ChartSeries.h"
#include "charts/GraphAxes.h"

namespace quorvane {

class AxisLimitsModel {
public:
    VerticalAxis EditedAxis = VerticalAxis::Right;
    AxisLimitPresets Presets{};
    std::array<std::string, 3> PresetCaptions{"300-500", "Preset 2", "Preset 3"};
    std::string MinText;
    std::string MaxText;
    bool Custom = true;

    // A right click on an axis, with the current ranges of the two vertical axes. False when no
    // dialog opens; otherwise the presets, their captions and the edits are set for the axis
    // edited (another axis than the left and right ones edits the right axis with the presets
    // last set).
    bool Open(ClickedAxis axis, const GraphPageChoices& choices, AxisRange left, AxisRange right);
    // Puts preset 0..2 into the edits.
    void ChoosePreset(int index);
    // Puts a range into the edits, as whole numbers.
    void ShowRange(AxisRange range);

    // OK: the range typed, or why it cannot be used (the axis then keeps its limits).
    struct Outcome {
        bool Accepted = false;
        AxisRange Range;
        std::string Message;
    };
    Outcome Accept() const;
    // Cancel: the limits on opening, cut to whole numbers.
    AxisRange Cancelled() const { return opened_; }

private:
    AxisRange opened_;
};

}  // namespace quorvane
