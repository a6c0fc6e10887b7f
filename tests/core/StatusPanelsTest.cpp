// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's switch panels: their texts from the options, and the double click that toggles
// the option under the mouse.
#include <gtest/gtest.h>

#include "app/StatusPanels.h"
#include "options/Options.h"

namespace quorvane {
namespace {

TEST(StatusPanelsTest, SwitchTextsFollowTheOptions) {
    Options o;
    EXPECT_EQ(StatusPanels::SwitchText(o, 1), "REC:OFF");
    EXPECT_EQ(StatusPanels::SwitchText(o, 2), "CAL:OFF");
    EXPECT_EQ(StatusPanels::SwitchText(o, 3), "STD<=2.5   ");
    EXPECT_EQ(StatusPanels::SwitchText(o, 4), "MU<=3.5");
    EXPECT_EQ(StatusPanels::SwitchText(o, 0), "");
    EXPECT_EQ(StatusPanels::SwitchText(o, 5), "");

    o.Recalculate = true;
    o.TransferCalibration = true;
    o.ReferenceInstrN = "185";
    o.Tolerance = 7;
    o.MaxStd = 0.5;
    o.GraphLimitedMu = false;
    EXPECT_EQ(StatusPanels::SwitchText(o, 1), "REC:ON");
    EXPECT_EQ(StatusPanels::SwitchText(o, 2), "CAL: #185 (7 min)");
    EXPECT_EQ(StatusPanels::SwitchText(o, 3), "STD<=.5   ");
    EXPECT_EQ(StatusPanels::SwitchText(o, 4), "No limit Mu");
    o.GraphLimitedStd = false;
    o.OldStyle = false;  // slant-ozone quality control
    EXPECT_EQ(StatusPanels::SwitchText(o, 3), "No limit STD");
    EXPECT_EQ(StatusPanels::SwitchText(o, 4), "Slant ozone");
}

TEST(StatusPanelsTest, DoubleClickTogglesTheSwitchUnderTheMouse) {
    struct Case {
        int x;  // from the main window's left edge
        bool Options::*option;
    };
    for (const Case& c : {Case{115, &Options::Recalculate}, Case{229, &Options::Recalculate},
                          Case{230, &Options::TransferCalibration}, Case{400, &Options::GraphLimitedStd},
                          Case{500, &Options::GraphLimitedMu}}) {
        SCOPED_TRACE(c.x);
        Options o;
        const bool before = o.*c.option;
        EXPECT_TRUE(StatusPanels::Toggle(o, StatusPanels::PanelAt(c.x)));
        EXPECT_EQ(o.*c.option, !before);
        EXPECT_TRUE(StatusPanels::Toggle(o, StatusPanels::PanelAt(c.x)));
        EXPECT_EQ(o.*c.option, before);
    }
    // The selection panel, the mouse-position panel and beyond toggle nothing.
    for (const int x : {0, 114, 575, 700}) {
        Options o;
        EXPECT_FALSE(StatusPanels::Toggle(o, StatusPanels::PanelAt(x))) << x;
        EXPECT_FALSE(o.Recalculate);
        EXPECT_FALSE(o.TransferCalibration);
        EXPECT_TRUE(o.GraphLimitedStd);
        EXPECT_TRUE(o.GraphLimitedMu);
    }
    EXPECT_EQ(StatusPanels::PanelAt(260, 130), 2);  // wider panels with a large screen font
}

}  // namespace
}  // namespace quorvane
