// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a constant file named in a calibration. Stations write names in any case
// ("ICF04518.185", "dcf17818.185"), so the name is matched without regard to case.
#include <string>

namespace quorvane {

// The path of the existing file that `path` names: path itself when it exists, else the file of its
// directory whose name equals the last part of path without regard to case (the first in directory
// order when several do). Empty when there is none.
std::string FindConstantFile(const std::string& path);

}  // namespace quorvane
