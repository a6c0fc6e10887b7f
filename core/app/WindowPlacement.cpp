// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowPlacement.h"

#include <algorithm>
#include <climits>

#include "options/Options.h"
#include "options/SettingsFile.h"
#include "options/SettingsPaths.h"

namespace quorvane {

namespace {

// These key names are shared by Load and Write, so renaming one makes saved placements unreadable
// at the next start.
constexpr const char* kLeft = "Left";
constexpr const char* kTop = "Top";
constexpr const char* kWidth = "Width";
constexpr const char* kHeight = "Height";
constexpr const char* kMaximized = "Maximized";
constexpr const char* kBrowserWidth = "BrowserWidth";
constexpr const char* kDirectory = "Directory";

// A value that reads as an integer of the range, else fallback.
int IntegerKey(const SettingsFile& settings, const char* key, int minimum, int maximum, int fallback) {
    // A missing or unreadable key gives back each call's own fallback, so the two reads differ;
    // only a stored integer comes back the same both times, and it must then lie in
    // minimum..maximum.
    const long first = settings.GetInt(WindowPlacement::kSection, key, LONG_MIN);
    const long second = settings.GetInt(WindowPlacement::kSection, key, LONG_MAX);
    if (first != second || first < minimum || first > maximum) return fallback;
    return static_cast<int>(first);
}

// One side of a rectangle: its length cut to the room there is (never below minimum), then its start
// moved so that it ends inside the room and starts no earlier than the room.
void FitSide(int& start, int& length, int roomStart, int roomLength, int minimum) {
    // Example: start 1800, length 2000, room 0..1920, minimum 400 gives length 1920, then start
    // min(1800, 0) = 0. The lower bound on start is applied last, so when minimum exceeds the room
    // the rectangle starts at roomStart and runs past the end.
    length = std::max(minimum, std::min(length, roomLength));
    start = std::min(start, roomStart + roomLength - length);
    start = std::max(start, roomStart);
}

}  // namespace

void WindowPlacement::Load(const SettingsFile& settings) {
    *this = WindowPlacement{};
    constexpr int kFar = 100000;  // pixels; a coordinate beyond that is no screen's
    // Width and height fall back to 0, so if either is missing or out of range the rectangle is
    // empty and Bounds stays empty. Left and top fall back to 0.
    ScreenRect bounds{IntegerKey(settings, kLeft, -kFar, kFar, 0), IntegerKey(settings, kTop, -kFar, kFar, 0),
                      IntegerKey(settings, kWidth, 1, kFar, 0), IntegerKey(settings, kHeight, 1, kFar, 0)};
    if (!bounds.Empty()) Bounds = bounds;
    Maximized = settings.GetBool(kSection, kMaximized, false);
    BrowserWidth = IntegerKey(settings, kBrowserWidth, 1, kFar, 0);
    Directory = settings.GetString(kSection, kDirectory, "");
}

void WindowPlacement::Write(SettingsFile& settings) const {
    // Clearing first removes keys this placement no longer writes, such as bounds once they are
    // empty or a browser width of 0.
    settings.ClearSection(kSection);
    if (!Bounds.Empty()) {
        settings.SetInt(kSection, kLeft, Bounds.Left);
        settings.SetInt(kSection, kTop, Bounds.Top);
        settings.SetInt(kSection, kWidth, Bounds.Width);
        settings.SetInt(kSection, kHeight, Bounds.Height);
    }
    // Maximized is the one key written every time; the others are written only when set.
    settings.SetBool(kSection, kMaximized, Maximized);
    if (BrowserWidth > 0) settings.SetInt(kSection, kBrowserWidth, BrowserWidth);
    if (!Directory.empty()) settings.SetString(kSection, kDirectory, Directory);
}

void WindowPlacement::Save(SettingsFile& settings) const {
    // SaveOwnPart calls Write on the settings file as it is on disk now.
    settings.SaveOwnPart([this](SettingsFile& onDisk) { Write(onDisk); });
}

ScreenRect WindowPlacement::StartBounds(const Options& options, const ScreenRect& available, int minimumWidth,
                                        int minimumHeight) const {
    // The first-start size at the top left corner of the free area is used when neither choice
    // below applies.
    ScreenRect wanted{available.Left, available.Top, kFirstWidth, kFirstHeight};
    // The [Options] rectangle wins over saved Bounds even when it is empty; FitInto then raises
    // its zero sides to the minimum.
    if (options.RememberWinSize) {
        wanted = {options.WinLeft, options.WinTop, options.WinWidth, options.WinHeight};
    } else if (!Bounds.Empty()) {
        wanted = Bounds;
    }
    return FitInto(wanted, available, minimumWidth, minimumHeight);
}

std::string WindowPlacement::StartDirectory(const Options& options) const {
    // The remembered directory is returned without checking that it exists; the saved one below is
    // checked.
    if (options.RememberLastDir && !options.DirectoryShown.empty()) return options.DirectoryShown;
    if (!Directory.empty() && DirectoryExists(Directory)) return Directory;
    return HomeDirectory();
}

ScreenRect WindowPlacement::FitInto(const ScreenRect& wanted, const ScreenRect& available, int minimumWidth,
                                    int minimumHeight) {
    // With no free area known, wanted is returned unchanged and no minimum is applied.
    if (available.Empty()) return wanted;
    ScreenRect fitted = wanted;
    // The horizontal and vertical sides are fitted independently of each other.
    FitSide(fitted.Left, fitted.Width, available.Left, available.Width, minimumWidth);
    FitSide(fitted.Top, fitted.Height, available.Top, available.Height, minimumHeight);
    return fitted;
}

}  // namespace quorvane
