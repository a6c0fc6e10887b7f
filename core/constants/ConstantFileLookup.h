// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a constant file named in a calibration. Stations write names in any case
// ("ICF04518.185", "dcf17818.185"), so the name is matched without regard to case.
#include <string>
#include <string_view>

namespace quorvane {

// Whether a file name of a calibration stands for no file: "NoFileAssigned" (the calibration
// dialog's), "---" (a key the settings file does not have), "--" (no AF file) or nothing.
bool NamesNoFile(std::string_view name);

// The path of the existing file that `path` names: path itself when it exists, else the file of its
// directory whose name equals the last part of path without regard to case (the first in directory
// order when several do). Empty when there is none.
std::string FindConstantFile(const std::string& path);

}  // namespace quorvane
