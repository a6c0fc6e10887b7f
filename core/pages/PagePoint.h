// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A point of one of the analysis pages' charts, as the page model decides it: where it goes, its
// colour and what it stands for on its page (a scan, a block, a lamp test).
#include "charts/ChartSeries.h"

namespace quorvane {

struct PagePoint {
    double X = 0;
    double Y = 0;
    ChartColour Colour = kBlack;
    int Index = -1;
};

}  // namespace quorvane
