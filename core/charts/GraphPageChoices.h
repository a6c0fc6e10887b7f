// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the graph page's check boxes and its ToPlot list say: which values, quantities and
// observation kinds are shown, and how points are drawn. The page's widgets set it; the chart
// model reads it at the moment of use.
namespace quorvane {

// The second quantity, drawn against the right axis; in the order of the ToPlot list.
enum class ToPlotChoice { Nothing = 0, SO2 = 1, AOD = 2, O3T = 3, SL = 4, HG = 5 };
inline constexpr int kToPlotChoiceCount = 6;
// "Nothing", "SO2", "AOD", "O3T", "SL", "HG".
const char* ToPlotText(ToPlotChoice choice);

struct GraphPageChoices {
    bool Original = true;  // "Old": values as given in the B-file
    bool New = false;      // recomputed values
    bool Ozone = true;
    bool Ds = true;
    bool Zs = false;
    bool Fz = false;
    bool Fm = false;
    bool Te = false;         // temperature labels on standard-lamp points
    bool TeEnabled = false;  // only while SL is chosen
    bool si = false;         // comment markers
    bool ColorNDF = false;   // "NDF": points coloured by the neutral-density filter
    bool avg4 = false;       // leave-one-out means of blocks failing quality control
    bool ShowLocalNoon = false;
    bool ShowMu = false;
    bool OldAvg = false;
    bool NewAvg = false;
    ToPlotChoice ToPlot = ToPlotChoice::Nothing;
    // "AOD" and "O3T" can be chosen only while the options calculate them.
    bool AodEnabled = false;
    bool O3tEnabled = false;

    bool ToPlotEnabled(ToPlotChoice choice) const;
};

}  // namespace quorvane
