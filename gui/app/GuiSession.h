#pragma once
// One run of the desktop application: the settings file, the options and the main window, built in
// start-up order, and the front end the core talks to.
#include <QString>
#include <memory>
#include <string>

#include "app/MainForm.h"
#include "app/MessageBoxUserInterface.h"
#include "options/Options.h"
#include "options/SettingsFile.h"

namespace quorvane::gui {

class GuiSession {
public:
    // Builds the main window, then loads the options from the settings file at settingsPath and
    // applies them to the window (placement, start directory, status panels).
    explicit GuiSession(std::string settingsPath);
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    MainForm& MainWindow() { return *mainForm_; }
    Options& Opt() { return options_; }
    SettingsFile& Settings() { return settings_; }
    UserInterface& Ui() { return *ui_; }
    const std::string& SettingsPath() const { return settingsPath_; }
    // Why the settings file could not be read completely; empty when it was.
    QString LoadProblem() const { return QString::fromStdString(settings_.LoadProblem()); }

private:
    std::string settingsPath_;
    SettingsFile settings_;
    Options options_;
    std::unique_ptr<MainForm> mainForm_;
    std::unique_ptr<MessageBoxUserInterface> ui_;
};

}  // namespace quorvane::gui
