// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The enabling rules of the options dialog and what a click on a switch changes in other controls.
// The dialog asks these after every click and each time it is shown, so the controls never
// contradict their switches.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

// Whether the control with that object name is checked.
using CheckedLookup = std::function<bool(std::string_view control)>;

// The enabled state of every control an enabling rule governs, by object name.
std::map<std::string, bool> EnabledControls(const CheckedLookup& isChecked);

// The controls a click on `control` sets, leaving it `checked`: (object name, value) pairs, the
// value "true" for a switch, else the text or position to show.
std::vector<std::pair<std::string, std::string>> ClickConsequences(std::string_view control, bool checked);

}  // namespace quorvane
