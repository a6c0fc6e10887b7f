#pragma once
// The core's user interface for the desktop application: messages and questions as
// message boxes over the main window.
#include <QPointer>
#include <QWidget>

#include "run/UserInterface.h"

namespace quorvane::gui {

class MessageBoxUserInterface : public UserInterface {
public:
    explicit MessageBoxUserInterface(QWidget* parent = nullptr) : parent_(parent) {}

    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    Answer AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) override;
    void ReportProgress(int done, int total) override;
    bool AbortRequested() override { return abortRequested; }
    bool QuickRequested() override { return quickRequested; }

    // Set by the progress window's Abort and Quick buttons.
    bool abortRequested = false;
    bool quickRequested = false;

private:
    QPointer<QWidget> parent_;
};

}  // namespace quorvane::gui
