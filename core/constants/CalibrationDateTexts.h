// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the calibration panels write dates and times: the front end passes the system's short date
// and time formats; without them, fixed pictures are used.
#include <functional>
#include <string>

#include "common/DateTime.h"

namespace quorvane {

struct CalibrationDateTexts {
    std::function<std::string(DateTime)> ShortDate = [](DateTime d) { return FormatDateTime("dd/mm/yyyy", d); };
    std::function<std::string(DateTime)> TimeOfDay = [](DateTime t) { return FormatDateTime("hh:nn:ss", t); };
    std::function<DateTime()> Today = [] { return quorvane::Today(); };
};

}  // namespace quorvane
