// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small window shown while the instrument and calibration database is loaded or saved:
// "Loading..." or "Saving...", "Please wait....", and a bar in percent, at the centre of the main
// window.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace quorvane::gui {

class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget* mainWindow);

    // Sets the caption, puts the bar at 0 and shows the window over the main window's centre.
    void Begin(const QString& caption);
    void SetPercent(int percent);
    // Hides the window and brings the main window to the front.
    void End();

    QLabel* Label = nullptr;
    QProgressBar* WaitProgress = nullptr;

private:
    QWidget* mainWindow_;
};

}  // namespace quorvane::gui
