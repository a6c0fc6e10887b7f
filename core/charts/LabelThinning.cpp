// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/LabelThinning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace quorvane {

namespace {

// Both axes use strict comparisons, so boxes that only share an edge do not overlap: a box at Left
// 0, Width 10 and one at Left 10 give 10 < 10, which is false.
bool Overlap(const LabelBox& a, const LabelBox& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

}  // namespace

std::vector<bool> ThinLabels(const std::vector<LabelBox>& boxes) {
    std::vector<bool> written(boxes.size(), false);
    // The written boxes by the cells of a grid as coarse as the largest box, so that a box is
    // compared with its neighbours only.
    double cell = 1;
    // Starting at 1 keeps the cell size above zero for cellOf's division, and afterwards no box is
    // wider or taller than one cell.
    for (const LabelBox& box : boxes) cell = std::max({cell, box.Width, box.Height});
    std::unordered_map<std::int64_t, std::vector<std::size_t>> grid;
    // Two different cells could share a key, but that only adds candidates to test, because
    // Overlap makes the decision.
    auto key = [](std::int64_t column, std::int64_t row) { return column * 1000003 + row; };
    auto cellOf = [cell](double at) { return static_cast<std::int64_t>(std::floor(at / cell)); };

    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const LabelBox& box = boxes[i];
        if (!std::isfinite(box.Left) || !std::isfinite(box.Top)) continue;
        // Each written box is stored under its top-left cell only, and no box spans more than one
        // cell each way. So any box overlapping this one has its top-left cell between one cell
        // before this box's left and top and the cell of its right and bottom edge. With cell 30,
        // a box at Left 45 with Width 30 searches columns 0 to 2.
        const std::int64_t left = cellOf(box.Left) - 1;
        const std::int64_t right = cellOf(box.Left + box.Width);
        const std::int64_t top = cellOf(box.Top) - 1;
        const std::int64_t bottom = cellOf(box.Top + box.Height);
        bool free = true;
        for (std::int64_t column = left; column <= right && free; ++column)
            for (std::int64_t row = top; row <= bottom && free; ++row) {
                const auto found = grid.find(key(column, row));
                if (found == grid.end()) continue;
                for (std::size_t other : found->second)
                    if (Overlap(box, boxes[other])) {
                        free = false;
                        break;
                    }
            }
        // A box that loses here is never stored, so it cannot block any later box.
        if (!free) continue;
        written[i] = true;
        grid[key(cellOf(box.Left), cellOf(box.Top))].push_back(i);
    }
    return written;
}

}  // namespace quorvane
