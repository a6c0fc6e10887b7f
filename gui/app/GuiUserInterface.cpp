// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GuiUserInterface.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

#include "app/ProgressWindow.h"
#include "app/WaitWindow.h"

namespace quorvane::gui {

namespace {

// Each of the three icons maps to its Qt box icon; any value outside the three falls through the
// switch and gets a box without an icon.
QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Information becomes a Note on the Messages page; a value outside the three is treated as a
// Warning rather than dropped.
Severity SeverityOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return Severity::Error;
    case MessageIcon::Warning: return Severity::Warning;
    case MessageIcon::Information: return Severity::Note;
    }
    return Severity::Warning;
}

}  // namespace

GuiUserInterface::GuiUserInterface(QWidget* mainWindow, WaitWindow& wait) : mainWindow_(mainWindow), wait_(wait) {}

void GuiUserInterface::AttachProgressWindow(ProgressWindow& progress) {
    progress_ = &progress;
    // The progress window is the context of both connections, so they end when it is destroyed;
    // the lambdas only set flags that the run reads between files.
    QObject::connect(&progress, &ProgressWindow::AbortClicked, &progress, [this] { RequestAbort(); });
    QObject::connect(&progress, &ProgressWindow::QuickClicked, &progress, [this] { SetQuickRequested(true); });
}

Answer GuiUserInterface::Present(const std::string& title, const std::string& text, MessageIcon icon,
                                 bool question) {
    // Any non-empty sink answers in place of the box, for plain messages as well as questions.
    if (sink_) return sink_(title, text, icon, question);
    const QMessageBox::StandardButtons buttons = question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox box(ToQtIcon(icon), QString::fromStdString(title), QString::fromStdString(text), buttons,
                    mainWindow_);
    // Any result but Cancel counts as OK, so a message without a question always answers Ok.
    return box.exec() == QMessageBox::Cancel ? Answer::Cancel : Answer::Ok;
}

void GuiUserInterface::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
    // During a run the message goes to the page with a severity taken from its icon; the title is
    // dropped, and no box stops the run.
    if (runActive_ && MessagesPage) {
        MessagesPage(RunMessage{SeverityOf(icon), text, "", "", ""});
        return;
    }
    Present(title, text, icon, false);
}

void GuiUserInterface::Report(const RunMessage& message) {
    if (!MessagesPage) {
        UserInterface::Report(message);
        return;
    }
    MessagesPage(message);
    // Inside a run the page is enough; outside one the message is also gathered for a single box.
    if (runActive_) return;
    reportedOutsideRun_.push_back(message);
    // Only the first message of a batch schedules the box; later ones join the vector until
    // ShowReportedTogether empties it.
    if (reportedOutsideRun_.size() > 1) return;
    // The main window is held by a QPointer, so once it is gone the application object carries the
    // zero-delay timer, which fires when the event loop next runs.
    QObject* context = mainWindow_ ? static_cast<QObject*>(mainWindow_.data()) : QCoreApplication::instance();
    QTimer::singleShot(0, context, [this] { ShowReportedTogether(); });
}

void GuiUserInterface::ShowReportedTogether() {
    const std::vector<RunMessage> reported = std::move(reportedOutsideRun_);
    // A moved-from vector is only valid, not necessarily empty; clearing it lets the next Report
    // start a new batch.
    reportedOutsideRun_.clear();
    if (reported.empty()) return;
    std::vector<std::string> lines;
    Severity gravest = Severity::Note;
    for (const RunMessage& message : reported) {
        gravest = std::min(gravest, message.Level);  // Error < Warning < Note
        const std::string line = MessageLine(message);
        // Identical lines are shown once, in first-seen order: two copies of a warning and one
        // error give two lines under the title "Error".
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    switch (gravest) {
    case Severity::Error: Present("Error", text, MessageIcon::Error, false); break;
    case Severity::Warning: Present("Warning!", text, MessageIcon::Warning, false); break;
    case Severity::Note: Present("Information", text, MessageIcon::Information, false); break;
    }
}

Answer GuiUserInterface::AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) {
    return Present(title, text, icon, true);
}

void GuiUserInterface::ReportProgress(int done, int total) {
    // Integer percent, truncated: 3 of 8 gives 37; a total of zero or less gives 0 instead of a
    // division by zero.
    const int percent = total > 0 ? 100 * done / total : 0;
    if (runActive_ && progress_) {
        progress_->SetPercent(percent);
    } else if (wait_.isVisible()) {
        // The database is loaded or saved: the window stays alive between instruments.
        wait_.SetPercent(percent);
        // Lets the wait window draw the new percent while the load or save holds the event loop.
        QCoreApplication::processEvents();
    }
}

void GuiUserInterface::BeginRun() {
    runActive_ = true;
    // An invalid timer makes the run's first ProcessPendingMessages handle events at once.
    sinceEvents_.invalidate();
    // Quick shows from the start if it was already requested or the option hook, when set, says
    // so.
    if (progress_) progress_->BeginRun(quickRequested_ || (QuickProcessOption && QuickProcessOption()));
}

void GuiUserInterface::SetQuickRequested(bool quick) {
    quickRequested_ = quick;
    // Outside a run the flag is only stored, for BeginRun to pass on.
    if (runActive_ && quick && progress_) progress_->ShowQuick();
}

void GuiUserInterface::EndRun() {
    if (progress_) progress_->EndRun();
    // Both requests are cleared so the next run starts without them.
    abortRequested_ = false;
    quickRequested_ = false;  // Quick applies to the run in which it was pressed
    runActive_ = false;
}

void GuiUserInterface::ShowCurrentFile(const std::string& fileName) {
    if (progress_) progress_->SetCurrentFile(QString::fromStdString(fileName));
}

void GuiUserInterface::ProcessPendingMessages() {
    // Files every 10 ms handle events about every fifth file; outside a run, or before the first
    // handling, events are always processed.
    if (runActive_ && sinceEvents_.isValid() && sinceEvents_.elapsed() < kRunEventMilliseconds) return;
    QCoreApplication::processEvents();
    sinceEvents_.start();
}

void GuiUserInterface::RefreshSunScanPage(const std::vector<int>& instrumentsWithScans) {
    // Counted and stored even without a page hook, so the count and list reflect every request.
    ++sunScanRefreshes_;
    sunScanInstruments_ = instrumentsWithScans;
    if (SunScanPage) SunScanPage();
}

void GuiUserInterface::ShowLangleyPass(const LangleyPagePass& pass) {
    if (LangleyPage) LangleyPage(pass);
}

}  // namespace quorvane::gui
