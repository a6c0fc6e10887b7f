// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/GraphPageChoices.h"

namespace quorvane {

const char* ToPlotText(ToPlotChoice choice) {
    // Indexed by the enumerator's value, in the order of the ToPlot list.
    static constexpr const char* kTexts[] = {"Nothing", "SO2", "AOD", "O3T", "SL", "HG"};
    const int index = static_cast<int>(choice);
    // An out-of-range value gives an empty string, not null.
    return index >= 0 && index < kToPlotChoiceCount ? kTexts[index] : "";
}

bool GraphPageChoices::ToPlotEnabled(ToPlotChoice choice) const {
    switch (choice) {
        case ToPlotChoice::AOD: return AodEnabled;
        case ToPlotChoice::O3T: return O3tEnabled;
        // Nothing, SO2, SL and HG are always enabled. Any value outside the list is disabled.
        default: return static_cast<int>(choice) >= 0 && static_cast<int>(choice) < kToPlotChoiceCount;
    }
}

}  // namespace quorvane
