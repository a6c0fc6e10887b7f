// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one pass of a half-day Langley regression puts on the "Langley" page.
#include <string>
#include <vector>

namespace quorvane {

struct LangleyPagePass {
    struct Point {
        double InverseMu = 0;  // 1 / mu of the block
        double Residual = 0;   // ozone residual of the block, DU
        int Filter = 0;        // colours the point
    };

    std::string FileName;  // the B-file of the regression
    bool Afternoon = false;
    int Pass = 0;  // 1 or 2
    std::vector<Point> Points;
    std::string MeanOzone;  // the ozone of the regression's intercept, "###.#"
    double Etc = 0;         // the regression's slope: the ozone ETC it estimates
};

}  // namespace quorvane
