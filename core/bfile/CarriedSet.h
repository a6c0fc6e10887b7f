// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One complete set of instrument constants a B-file carries (an inst block through its zeni block,
// or a coeffile block), with the time of day it came at. Operators who load new constants during
// a day leave several of them in one file.
#include "constants/InstrumentConstants.h"

namespace quorvane {

struct CarriedSet {
    InstrumentConstants Constants{};
    // Time of day, in minutes, of the newest comment, mercury test or observation block read before
    // the set; -1 when the set came before any of them.
    double Minutes = -1;
};

}  // namespace quorvane
