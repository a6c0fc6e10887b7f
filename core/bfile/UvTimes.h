// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mid-times of the UV scans found in a B-file's companion UV file: slot 0 holds their number,
// slots 1..count the mid-time of each scan (a date-time value, days since 30 December 1899).
#include <vector>

namespace quorvane {

// Largest number of UV scans a B-file can keep the mid-times of.
inline constexpr int kMaxUvScans = 9999;

// The list itself, sized to the scans found; the content of a B-file holds one, named UvTimes,
// with slot 0 alone (no scans) until the UV file is read.
using UvTimeList = std::vector<double>;

}  // namespace quorvane
