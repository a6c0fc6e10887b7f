// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgressWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane::gui {

ProgressWindow::ProgressWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("Progress");
    setWindowTitle("Processing. Please wait.");
    setMinimumWidth(320);

    auto* layout = new QVBoxLayout(this);
    xProgress = new QProgressBar(this);
    xProgress->setObjectName("xProgress");
    // SetPercent's value is taken directly as a percent of 0 to 100; "%p%" shows it as, e.g.,
    // "42%".
    xProgress->setRange(0, 100);
    xProgress->setFormat("%p%");
    layout->addWidget(xProgress);

    CurrentFile = new QLabel(this);
    CurrentFile->setObjectName("CurrentFile");
    layout->addWidget(CurrentFile);

    QuickProcess = new QLabel("Quick process: the graph page is skipped for the rest of this run.", this);
    QuickProcess->setObjectName("QuickProcess");
    QuickProcess->setWordWrap(true);
    // Hidden until BeginRun(true) or ShowQuick turns quick processing on.
    QuickProcess->hide();
    layout->addWidget(QuickProcess);

    auto* buttons = new QHBoxLayout;
    Abort = new QPushButton("Abort", this);
    Abort->setObjectName("Abort");
    Quick = new QPushButton("Quick", this);
    Quick->setObjectName("Quick");
    Quick->setToolTip("Skip the graph page from the next file on, for this run; result files are still written.");
    buttons->addStretch(1);
    buttons->addWidget(Abort);
    buttons->addWidget(Quick);
    layout->addLayout(buttons);

    connect(Abort, &QPushButton::clicked, this, &ProgressWindow::AbortClicked);
    connect(Quick, &QPushButton::clicked, this, &ProgressWindow::QuickClicked);
    move(100, 100);
}

void ProgressWindow::BeginRun(bool quick) {
    SetPercent(0);
    CurrentFile->clear();
    // Quick is disabled once quick processing is on, so it can take effect at most once per run; a
    // new non-quick run enables it again.
    QuickProcess->setVisible(quick);
    Quick->setEnabled(!quick);
    show();
}

void ProgressWindow::ShowQuick() {
    QuickProcess->show();
    Quick->setEnabled(false);
}

void ProgressWindow::EndRun() {
    // hide() sends no close event, so ending a run does not emit AbortClicked.
    hide();
}

void ProgressWindow::SetPercent(int percent) {
    xProgress->setValue(percent);
}

void ProgressWindow::SetCurrentFile(const QString& fileName) {
    CurrentFile->setText(fileName);
    // Emitted on every call, even when the name is the same as before.
    emit CurrentFileChanged(fileName);
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    // The window stays open; only EndRun hides it once the run has stopped.
    event->ignore();
    emit AbortClicked();
}

}  // namespace quorvane::gui
