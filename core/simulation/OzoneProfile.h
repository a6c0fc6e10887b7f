// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The total ozone through the day: a constant, or a list of (time, DU) points read from a text
// file and joined by straight lines (held constant before the first and after the last point).
#include <string>
#include <utility>
#include <vector>

namespace quorvane {

class OzoneProfile {
public:
    explicit OzoneProfile(double constantOzone = 300) : constant_(constantOzone) {}

    // A profile file holds one point per line: the time as decimal hours or hh:mm (UT) and the
    // total ozone in DU; blank lines and lines starting with '#' are skipped. Throws
    // std::runtime_error when the file cannot be read or holds no point or a malformed line.
    static OzoneProfile ReadFile(const std::string& path);

    // Total ozone (DU) at `minutes` after 0 UT.
    double AtMinutes(double minutes) const;

private:
    double constant_;
    std::vector<std::pair<double, double>> points_;  // minutes, DU; sorted by time
};

}  // namespace quorvane
