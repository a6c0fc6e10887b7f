// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/OzoneProfile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvane {

namespace {

// Accepts decimal hours ("7.5" gives 450) or hours:minutes ("07:30" gives 450). Each part must be
// used up completely, so "7:30x" fails; stod's exceptions for no digits or out of range also give
// false.
bool ParseMinutes(const std::string& text, double& minutes) {
    const auto colon = text.find(':');
    try {
        std::size_t used = 0;
        if (colon == std::string::npos) {
            minutes = std::stod(text, &used) * 60.0;
            return used == text.size();
        }
        const double hours = std::stod(text.substr(0, colon), &used);
        if (used != colon) return false;
        const std::string rest = text.substr(colon + 1);
        const double mins = std::stod(rest, &used);
        minutes = hours * 60.0 + mins;
        return used == rest.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

OzoneProfile OzoneProfile::ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the ozone profile " + path);
    OzoneProfile profile;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string time;
        // Only a '#' at the start of the first word marks a comment line. Words after the ozone
        // value are not checked.
        if (!(words >> time) || time[0] == '#') continue;
        double minutes = 0;
        double ozone = 0;
        if (!ParseMinutes(time, minutes) || !(words >> ozone)) {
            throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": expected 'time DU'");
        }
        profile.points_.emplace_back(minutes, ozone);
    }
    if (profile.points_.empty()) throw std::runtime_error("the ozone profile " + path + " holds no point");
    // Sorted by time, then by DU. Points with equal times are all kept.
    std::sort(profile.points_.begin(), profile.points_.end());
    return profile;
}

double OzoneProfile::AtMinutes(double minutes) const {
    // Only a constant profile has no points, since ReadFile refuses an empty file.
    if (points_.empty()) return constant_;
    if (minutes <= points_.front().first) return points_.front().second;
    if (minutes >= points_.back().first) return points_.back().second;
    // The key (minutes, 1e300) makes upper_bound pass every point at exactly `minutes`. With
    // minutes strictly between the first and last times, `after` is neither the first point nor
    // the end.
    const auto after = std::upper_bound(points_.begin(), points_.end(), std::make_pair(minutes, 1e300));
    const auto before = after - 1;
    const double span = after->first - before->first;
    if (span <= 0) return after->second;
    // Linear interpolation: between (600, 300) and (660, 320), minute 630 gives 300 + 20 x 30 / 60
    // = 310 DU.
    return before->second + (after->second - before->second) * (minutes - before->first) / span;
}

}  // namespace quorvane
