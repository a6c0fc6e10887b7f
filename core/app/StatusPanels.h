// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's status bar as the options show it: six panels of 115 pixels. Panel 0 holds the
// file selection, panels 1 to 4 the four evaluation switches (recalculation, calibration transfer,
// standard-deviation and air-mass limits) that a double click toggles, panel 5 the graph's mouse
// position.
#include <string>

namespace quorvane {

class Options;

class StatusPanels {
public:
    static constexpr int kCount = 6;
    static constexpr int kWidth = 115;

    // The panel under a horizontal position measured from the main window's left edge, for panels
    // of the given width (wider than kWidth where the screen font needs it).
    static int PanelAt(int x, int panelWidth = kWidth) { return x / panelWidth; }
    // The text of a switch panel (1 to 4) for the options; empty for the other panels.
    static std::string SwitchText(const Options& options, int panel);
    // Toggles the option of a switch panel; false (nothing changed) for the other panels.
    static bool Toggle(Options& options, int panel);
};

}  // namespace quorvane
