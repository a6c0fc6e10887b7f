// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's placement at start: what [Window] keeps, how the bounds are chosen and fitted to
// the free area of the screen, and the directory the browser opens.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/WindowPlacement.h"
#include "options/Options.h"
#include "options/SettingsFile.h"
#include "options/SettingsPaths.h"

namespace quorvane {
namespace {

// Left, top, width, height: the free area spans x 0 to 1366 and y 24 to 744.
constexpr ScreenRect kScreen{0, 24, 1366, 720};  // a laptop's free area below a panel

// Save rewrites the [Window] section as a whole, so the stale key is gone, while the [Options]
// section read from the same file keeps its keys.
TEST(WindowPlacementTest, KeptInItsOwnSectionBesideTheOptions) {
    const testing_support::TemporaryDirectory temporary("quorvane-placement");
    const std::string path = temporary.Write("Quorvane.ini", "[Options]\nWinWidth=700\n[Window]\nStale=1\n");
    SettingsFile settings(path);
    WindowPlacement placement;
    placement.Bounds = {40, 30, 1100, 650};
    placement.Maximized = true;
    placement.BrowserWidth = 310;
    placement.Directory = temporary.Path().string();
    placement.Save(settings);

    SettingsFile reread(path);
    WindowPlacement loaded;
    loaded.Load(reread);
    EXPECT_EQ(loaded.Bounds, placement.Bounds);
    EXPECT_TRUE(loaded.Maximized);
    EXPECT_EQ(loaded.BrowserWidth, 310);
    EXPECT_EQ(loaded.Directory, placement.Directory);
    EXPECT_EQ(reread.GetString("Options", "WinWidth", ""), "700");  // the options' keys untouched
    EXPECT_FALSE(reread.HasKey("Window", "Stale"));
}

// One unreadable or negative value among the bounds (Top=x, Height=-5) discards all of them, and a
// non-numeric BrowserWidth loads as 0.
TEST(WindowPlacementTest, UnreadableOrMissingKeysLeaveNothingRemembered) {
    SettingsFile settings;
    settings.LoadText("[Window]\nLeft=10\nTop=x\nWidth=900\nHeight=-5\nBrowserWidth=wide\n");
    WindowPlacement placement;
    placement.Load(settings);
    EXPECT_TRUE(placement.Bounds.Empty());
    EXPECT_EQ(placement.BrowserWidth, 0);
    EXPECT_TRUE(placement.Directory.empty());
    EXPECT_FALSE(placement.Maximized);
}

struct BoundsCase {
    const char* name;
    bool rememberWinSize;
    ScreenRect saved;
    ScreenRect expected;
};

// The options' keys are 5, 6, 700, 500; the saved bounds differ from them in every value.
TEST(WindowPlacementTest, StartBoundsChosenAndFittedToTheScreen) {
    // In the RememberWinSize case the top of 6 lies above the free area and is moved to 24 while
    // the left of 5 stays; off the right and bottom, 1366 − 900 = 466 and 24 + 720 − 600 = 144;
    // the first-start height is capped at the screen's 720.
    const BoundsCase cases[] = {
        {"first start: the first size at the top left of the free area", false, {}, {0, 24, 1180, 720}},
        {"saved bounds", false, {100, 80, 900, 600}, {100, 80, 900, 600}},
        {"options' keys win with RememberWinSize", true, {100, 80, 900, 600}, {5, 24, 700, 500}},
        {"off the right and bottom: moved in", false, {1000, 500, 900, 600}, {466, 144, 900, 600}},
        {"larger than the screen: shrunk", false, {-50, -40, 2000, 1200}, {0, 24, 1366, 720}},
    };
    for (const BoundsCase& c : cases) {
        Options options;
        options.RememberWinSize = c.rememberWinSize;
        options.WinLeft = 5;
        options.WinTop = 6;
        options.WinWidth = 700;
        options.WinHeight = 500;
        WindowPlacement placement;
        placement.Bounds = c.saved;
        // The last two arguments are the minimum width and height, 620 × 417.
        EXPECT_EQ(placement.StartBounds(options, kScreen, 620, 417), c.expected) << c.name;
    }
}

TEST(WindowPlacementTest, NeverFittedBelowTheMinimumSize) {
    const ScreenRect tiny{10, 20, 500, 300};
    // A screen smaller than the minimum still yields 620 × 417 at the screen's top left, so the
    // minimum wins over the screen.
    EXPECT_EQ(WindowPlacement::FitInto({0, 0, 1180, 760}, tiny, 620, 417), (ScreenRect{10, 20, 620, 417}));
    // No screen known: the wanted bounds as they are.
    EXPECT_EQ(WindowPlacement::FitInto({3, 4, 800, 600}, {}, 620, 417), (ScreenRect{3, 4, 800, 600}));
}

TEST(WindowPlacementTest, StartDirectory) {
    const testing_support::TemporaryDirectory temporary("quorvane-placement");
    const std::string remembered = temporary.Path().string();
    Options options;
    WindowPlacement placement;
    // With no remembered directory the home directory is used; a remembered directory that no
    // longer exists falls back to home as well.
    EXPECT_EQ(placement.StartDirectory(options), HomeDirectory());  // first start

    placement.Directory = remembered;
    EXPECT_EQ(placement.StartDirectory(options), remembered);
    placement.Directory = remembered + "/gone";
    EXPECT_EQ(placement.StartDirectory(options), HomeDirectory());

    // With RememberLastDir the options' directory wins over an existing remembered one and is
    // returned without any check that it exists.
    options.RememberLastDir = true;
    options.DirectoryShown = "/chosen/by/the/options";
    placement.Directory = remembered;
    EXPECT_EQ(placement.StartDirectory(options), "/chosen/by/the/options");
}

}  // namespace
}  // namespace quorvane
