// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ChartStyle.h"

#include <array>

namespace quorvane {

namespace {

// Okabe-Ito in 0xBBGGRR, ordered so that a remainder keeps the hue of the classic table where the
// palette has one: vermillion, blue, bluish green, reddish purple, sky blue, orange, black; its
// yellow is too faint for thin lines on white, grey takes its place.
constexpr std::array<ChartColour, 8> kOkabeIto = {0x005ED5, 0xB27200, 0x739E00, 0xA779CC,
                                                  0xE9B456, 0x009FE6, 0x000000, 0x8C8C8C};
// Remainders 0..6 as the instruments have always been drawn; 7 gets teal.
constexpr std::array<ChartColour, 8> kClassic = {kRed, kBlue, kGreen, kPurple, kNavy, kLime, kBlack, 0x808000};

constexpr int kNoChosenColour = 0;
constexpr int kNewInstrumentColour = 1;

}  // namespace

ChartColour PaletteColour(InstrumentPalette palette, int instrument) {
    const auto remainder = static_cast<std::size_t>(((instrument % 8) + 8) % 8);
    return palette == InstrumentPalette::Classic ? kClassic[remainder] : kOkabeIto[remainder];
}

bool IsChosenColour(int colour) { return colour != kNoChosenColour && colour != kNewInstrumentColour; }

MarkerStyle KindMarker(int graphKind) {
    // By GraphKind: ds, zs, sl, hg, fz, fm.
    static constexpr MarkerStyle kMarkers[] = {MarkerStyle::Circle, MarkerStyle::Triangle, MarkerStyle::Rectangle,
                                               MarkerStyle::Cross,  MarkerStyle::DownTriangle, MarkerStyle::Diamond};
    if (graphKind < 0 || graphKind >= static_cast<int>(std::size(kMarkers))) return MarkerStyle::Circle;
    return kMarkers[graphKind];
}

}  // namespace quorvane
