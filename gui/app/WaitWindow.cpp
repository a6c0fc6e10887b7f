// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WaitWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quorvane::gui {

// Qt::Tool with the main window as parent makes this a small tool window over the main window, and
// WindowStaysOnTopHint keeps it above other windows while the work runs.
WaitWindow::WaitWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint), mainWindow_(mainWindow) {
    setObjectName("WaitForm");
    setWindowTitle("Saving...");
    setFixedWidth(260);
    auto* layout = new QVBoxLayout(this);
    Label = new QLabel("Please wait....", this);
    Label->setObjectName("Label1");
    layout->addWidget(Label);
    WaitProgress = new QProgressBar(this);
    WaitProgress->setObjectName("WaitProgress");
    WaitProgress->setRange(0, 100);
    WaitProgress->setFormat("%p%");
    layout->addWidget(WaitProgress);
    // The width is fixed at 260, so this sets only the height from the label and the bar; Begin
    // centres the window using that size.
    adjustSize();
}

void WaitWindow::Begin(const QString& caption) {
    setWindowTitle(caption);
    // A window reused for a later load or save starts from 0 rather than the last percentage.
    SetPercent(0);
    const QRect main = mainWindow_->frameGeometry();
    // For example, a main frame centred at (600, 400) and a 260 by 90 window give a top-left
    // corner of (470, 355).
    move(main.center() - QPoint(width() / 2, height() / 2));
    show();
}

void WaitWindow::SetPercent(int percent) {
    // The range is 0 to 100; QProgressBar leaves the bar unchanged for a value outside it.
    WaitProgress->setValue(percent);
}

void WaitWindow::End() {
    hide();
    if (!mainWindow_->isVisible()) return;  // still being built at start-up
    // After the tool window hides, focus returns to the main window.
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

}  // namespace quorvane::gui
