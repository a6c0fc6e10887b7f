/*
 * Shows the core's messages and OK/Cancel questions as modal Qt message boxes over the parent
 * window. Each progress report lets Qt handle pending events, which keeps the window responsive
 * during a long run. The abort and quick flags are only read here; the progress window's buttons
 * set them from outside.
 */
#include "app/MessageBoxUserInterface.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace quorvane::gui {

namespace {

// Maps the core's icon kinds to Qt icons; a value outside the three cases falls through to NoIcon.
QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void MessageBoxUserInterface::ShowMessage(const std::string& title, const std::string& text,
                                          MessageIcon icon) {
    // parent_ is a QPointer, so if the main window is gone it reads as null and the box opens
    // without a parent.
    QMessageBox box(ToQtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

Answer MessageBoxUserInterface::AskOkCancel(const std::string& title, const std::string& text,
                                            MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok | QMessageBox::Cancel, parent_);
    // Anything but Ok, such as Escape or closing the box by its frame, counts as Cancel.
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

// The counts are not used here; only the event processing matters.
void MessageBoxUserInterface::ReportProgress(int, int) {
    // Long operations let the window handle pending events, so Abort and Quick can be pressed.
    QCoreApplication::processEvents();
}

}  // namespace quorvane::gui
