// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GuiUserInterface.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "app/ProgressWindow.h"
#include "app/WaitWindow.h"

namespace quorvane::gui {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

GuiUserInterface::GuiUserInterface(QWidget* mainWindow, WaitWindow& wait) : mainWindow_(mainWindow), wait_(wait) {}

void GuiUserInterface::AttachProgressWindow(ProgressWindow& progress) {
    progress_ = &progress;
    QObject::connect(&progress, &ProgressWindow::AbortClicked, &progress, [this] { RequestAbort(); });
    QObject::connect(&progress, &ProgressWindow::QuickClicked, &progress, [this] { SetQuickRequested(true); });
}

Answer GuiUserInterface::Present(const std::string& title, const std::string& text, MessageIcon icon,
                                 bool question) {
    if (sink_) return sink_(title, text, icon, question);
    const QMessageBox::StandardButtons buttons = question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox box(ToQtIcon(icon), QString::fromStdString(title), QString::fromStdString(text), buttons,
                    mainWindow_);
    return box.exec() == QMessageBox::Cancel ? Answer::Cancel : Answer::Ok;
}

void GuiUserInterface::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
    Present(title, text, icon, false);
}

Answer GuiUserInterface::AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) {
    return Present(title, text, icon, true);
}

void GuiUserInterface::ReportProgress(int done, int total) {
    const int percent = total > 0 ? 100 * done / total : 0;
    if (runActive_ && progress_) {
        progress_->SetPercent(percent);
    } else if (wait_.isVisible()) {
        // The database is loaded or saved: the window stays alive between instruments.
        wait_.SetPercent(percent);
        QCoreApplication::processEvents();
    }
}

void GuiUserInterface::BeginRun() {
    runActive_ = true;
    sinceEvents_.invalidate();
    if (progress_) progress_->BeginRun();
}

void GuiUserInterface::EndRun() {
    if (progress_) progress_->EndRun();
    abortRequested_ = false;
    runActive_ = false;
}

void GuiUserInterface::ShowCurrentFile(const std::string& fileName) {
    if (progress_) progress_->SetCurrentFile(QString::fromStdString(fileName));
}

void GuiUserInterface::ProcessPendingMessages() {
    if (runActive_ && sinceEvents_.isValid() && sinceEvents_.elapsed() < kRunEventMilliseconds) return;
    QCoreApplication::processEvents();
    sinceEvents_.start();
}

void GuiUserInterface::RefreshSunScanPage(const std::vector<int>& instrumentsWithScans) {
    ++sunScanRefreshes_;
    sunScanInstruments_ = instrumentsWithScans;
    if (SunScanPage) SunScanPage();
}

void GuiUserInterface::ShowLangleyPass(const LangleyPagePass& pass) {
    if (LangleyPage) LangleyPage(pass);
}

}  // namespace quorvane::gui
