// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The note the graph page shows in place of the aerosol optical depth or the ozone temperature when
// the run did not have the cross-section tables they need: which tables, where they were looked
// for, and where to set their directory.
#include <string>

#include "charts/GraphPageChoices.h"

namespace quorvane {

class CrossSectionStore;

// Empty unless choice is AOD or O3T and the store's last look-up missed a table it needs (the
// ozone table and SO2 for AOD; SO2 and the three ozone tables at 218, 228 and 243 K for O3T).
std::string CrossSectionNote(ToPlotChoice choice, const CrossSectionStore& store);

}  // namespace quorvane
