#include "charts/GraphPageChoices.h"

namespace quorvane {

const char* ToPlotText(ToPlotChoice choice) {
    static constexpr const char* kTexts[] = {"Nothing", "SO2", "AOD", "O3T", "SL", "HG"};
    const int index = static_cast<int>(choice);
    return index >= 0 && index < kToPlotChoiceCount ? kTexts[index] : "";
}

}  // namespace quorvane
