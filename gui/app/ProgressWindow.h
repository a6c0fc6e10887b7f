// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress window of a processing run, "Processing. Please wait.": the share of the selected
// files done, the name of the file being processed, the line "Quick process" while the run skips
// the graph page, and the Abort and Quick buttons. It is made
// once at start-up at (100, 100), stays on top of the other windows and is shown only while a run
// is active.
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quorvane::gui {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* mainWindow);

    // Shows the window with the bar at 0 and no file name; quick: the run starts with quick
    // processing on.
    void BeginRun(bool quick = false);
    // Quick processing is on for the rest of the run: the line says so and Quick has done its part.
    void ShowQuick();
    void EndRun();
    void SetPercent(int percent);
    void SetCurrentFile(const QString& fileName);

    QProgressBar* xProgress = nullptr;
    QLabel* CurrentFile = nullptr;
    QLabel* QuickProcess = nullptr;
    QPushButton* Abort = nullptr;
    QPushButton* Quick = nullptr;

signals:
    void AbortClicked();
    void QuickClicked();
    // A new file is being processed (its name is on the label).
    void CurrentFileChanged(const QString& fileName);

protected:
    // Closing the window by its frame asks the run to stop, as Abort does.
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace quorvane::gui
