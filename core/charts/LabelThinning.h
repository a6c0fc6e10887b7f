// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Point labels that would cover each other are thinned: the labels are taken in the order given
// (the first ones first) and a label is written only where it touches none written before it.
#include <vector>

namespace quorvane {

// Where a label would be written, in pixels.
struct LabelBox {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// For each box whether its label is written.
std::vector<bool> ThinLabels(const std::vector<LabelBox>& boxes);

}  // namespace quorvane
