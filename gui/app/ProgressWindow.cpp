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
    xProgress->setRange(0, 100);
    xProgress->setFormat("%p%");
    layout->addWidget(xProgress);

    CurrentFile = new QLabel(this);
    CurrentFile->setObjectName("CurrentFile");
    layout->addWidget(CurrentFile);

    auto* buttons = new QHBoxLayout;
    Abort = new QPushButton("Abort", this);
    Abort->setObjectName("Abort");
    Quick = new QPushButton("Quick", this);
    Quick->setObjectName("Quick");
    Quick->setToolTip("Skip the graph page from the next file on; result files are still written.");
    buttons->addStretch(1);
    buttons->addWidget(Abort);
    buttons->addWidget(Quick);
    layout->addLayout(buttons);

    connect(Abort, &QPushButton::clicked, this, &ProgressWindow::AbortClicked);
    connect(Quick, &QPushButton::clicked, this, &ProgressWindow::QuickClicked);
    move(100, 100);
}

void ProgressWindow::BeginRun() {
    SetPercent(0);
    CurrentFile->clear();
    show();
}

void ProgressWindow::EndRun() {
    hide();
}

void ProgressWindow::SetPercent(int percent) {
    xProgress->setValue(percent);
}

void ProgressWindow::SetCurrentFile(const QString& fileName) {
    CurrentFile->setText(fileName);
    emit CurrentFileChanged(fileName);
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit AbortClicked();
}

}  // namespace quorvane::gui
