// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where and how large the main window opens, the width of its browser column and the directory it
// shows, kept in the section [Window] of the settings file each time the window closes. The [Options]
// keys of the window (WinLeft .. WinHeight, LastDir) keep their meaning: with "Remember window
// size/position" or "Remember last working directory" set they win over what [Window] holds.
#include <string>

namespace quorvane {

class Options;
class SettingsFile;

// A rectangle in screen pixels.
struct ScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool operator==(const ScreenRect&) const = default;
};

class WindowPlacement {
public:
    static constexpr const char* kSection = "Window";
    // The main window's size at a first start: its graph page shows both rows of choices beside the
    // browser column.
    static constexpr int kFirstWidth = 1180;
    static constexpr int kFirstHeight = 760;

    ScreenRect Bounds;       // empty: never saved
    bool Maximized = false;
    int BrowserWidth = 0;    // the browser column's width; 0: never saved
    std::string Directory;   // the directory shown when the window closed

    // Replaces the placement by what the section holds; missing or unreadable keys leave the defaults.
    void Load(const SettingsFile& settings);
    // Replaces the section's keys by the placement.
    void Write(SettingsFile& settings) const;
    // Writes the section into the settings file as it is on disk now (SettingsFile::SaveOwnPart).
    // Throws SettingsError when the file cannot be read completely or written.
    void Save(SettingsFile& settings) const;

    // The main window's bounds at start on a screen whose free area is available: the [Options]
    // window keys when RememberWinSize is set, else the saved bounds, else the first-start size at the
    // top left corner; whatever is chosen is made to fit the free area, never below minimum.
    ScreenRect StartBounds(const Options& options, const ScreenRect& available, int minimumWidth,
                           int minimumHeight) const;
    // The directory the browser opens at start: the one the options chose when "Remember last
    // working directory" is set, else the one shown at the last close when it still exists, else the
    // home directory.
    std::string StartDirectory(const Options& options) const;

    // wanted moved and shrunk into available as far as needed, never smaller than the minimum.
    static ScreenRect FitInto(const ScreenRect& wanted, const ScreenRect& available, int minimumWidth,
                              int minimumHeight);
};

}  // namespace quorvane
