// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six lamps of the graph page that tell through which neutral-density filters observations are
// taken into account: lamp k+1 is lit while filter k is among the "FW2 positions to include" of the
// options. Observations through a filter left out are not read at all, so a dark lamp explains a
// day with fewer blocks than the file holds.
#include <array>
#include <string>

namespace quorvane {

class Options;

class FilterIndicators {
  public:
    static constexpr int kCount = 6;

    // Mirrors the options' filter switches (nd0..nd5).
    void ShowOptions(const Options& opt);

    // Filter 0..5; false for any other number.
    bool Lit(int filter) const;
    // The lamp's caption: the filter number, as the options dialog names the switch.
    static std::string Caption(int filter);
    // What the lamp says when the mouse rests on it.
    std::string Hint(int filter) const;

  private:
    std::array<bool, kCount> lit_{true, true, true, true, true, true};
};

}  // namespace quorvane
