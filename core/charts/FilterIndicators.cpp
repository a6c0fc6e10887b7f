// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/FilterIndicators.h"

#include "options/Options.h"

namespace quorvane {

// Copies the options' UseND switches 0..5 one for one. The lamps keep those values until the next
// call.
void FilterIndicators::ShowOptions(const Options& opt) {
    for (int filter = 0; filter < kCount; ++filter)
        lit_[static_cast<std::size_t>(filter)] = opt.UseND[static_cast<std::size_t>(filter)];
}

// Numbers outside 0..5 read as dark, without touching the array.
bool FilterIndicators::Lit(int filter) const {
    return filter >= 0 && filter < kCount && lit_[static_cast<std::size_t>(filter)];
}

std::string FilterIndicators::Caption(int filter) {
    return std::to_string(filter);
}

// The FW2 position is the filter number times 64, so filter 3 gives position 192. A number outside
// 0..5 is reported as left out, because Lit is false for it.
std::string FilterIndicators::Hint(int filter) const {
    const std::string name =
        "ND filter " + Caption(filter) + " (FW2 position " + std::to_string(filter * 64) + ")";
    return Lit(filter) ? name + ": observations included"
                       : name + ": observations left out (Options, \"FW2 positions to include\")";
}

}  // namespace quorvane
