// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument blocks a simulated B-file carries ("inst" with the model line, "disp", "zeni")
// and the constants the evaluation reads back from them, to the precision they are written with.
#include <string>
#include <vector>

#include "constants/InstrumentConstants.h"

namespace quorvane {

struct InstrumentBlocks {
    std::vector<std::string> Inst;  // "inst", ICF lines 1-22, the model word, ICF lines 24-50
    std::vector<std::string> Disp;  // "disp" and 36 dispersion coefficients
    std::vector<std::string> Zeni;  // "zeni" and nine zenith-sky coefficients
    InstrumentConstants AsRead{};

    // Formats the blocks from `constants` (dated `date`) and reads them back the way the B-file
    // reader does.
    static InstrumentBlocks From(const InstrumentConstants& constants, DateTime date);
};

}  // namespace quorvane
