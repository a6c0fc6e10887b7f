// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the graph page tells its series apart, one channel for each thing a series is: the colour
// says the instrument, the marker the observation kind, a filled marker on a solid line recalculated
// ("new") values and a hollow marker on a dashed line values as the B-file gives them ("old").
#include "charts/ChartSeries.h"

namespace quorvane {

// The colours of instruments without a colour of their own in the database.
enum class InstrumentPalette {
    ColourBlindSafe,  // the colours of Okabe and Ito (grey for their yellow), told apart with any colour vision
    Classic,          // red, blue, green, purple, navy, lime, black and teal
};

// The palette's colour of an instrument: the same for the same number in every run (by the number
// modulo 8).
ChartColour PaletteColour(InstrumentPalette palette, int instrument);

// Whether a database colour was chosen: the database stores 0 for none and gives new instruments 1,
// which nobody picks (it is black but for one step of red).
bool IsChosenColour(int colour);

// The observation kind's marker: ds circle, zs triangle, sl square, hg cross, fz down triangle, fm
// diamond (by GraphKind).
MarkerStyle KindMarker(int graphKind);

// How values of one origin are drawn.
struct ValueLook {
    PenStyle Pen = PenStyle::Solid;
    bool Filled = true;
};
// Recalculated values: solid lines, filled markers.
inline constexpr ValueLook kNewValuesLook{PenStyle::Solid, true};
// Values as given in the B-file: dashed lines, hollow markers.
inline constexpr ValueLook kOldValuesLook{PenStyle::Dash, false};

}  // namespace quorvane
