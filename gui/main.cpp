#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <exception>

#include "app/GuiSession.h"
#include "common/Version.h"
#include "options/SettingsPaths.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    QApplication::setApplicationVersion(quorvane::ProgramVersion());

    QCommandLineParser parser;
    parser.setApplicationDescription("Brewer data processing tool");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settingsOption("settings", "Settings file (default: $QUORVANE_SETTINGS, "
                                            "else $XDG_CONFIG_HOME/quorvane/Quorvane.ini).", "FILE");
    parser.addOption(settingsOption);
    parser.process(app);

    try {
        quorvane::gui::GuiSession session(
            quorvane::ResolveSettingsPath(parser.value(settingsOption).toStdString()));
        quorvane::gui::MainForm& mainForm = session.MainWindow();
        mainForm.show();
        if (!session.LoadProblem().isEmpty())
            QMessageBox::warning(&mainForm, "Warning!", session.LoadProblem());
        return app.exec();
    } catch (const std::exception& e) {
        // Commands catch their own errors; whatever still gets here ends the program with a message.
        QMessageBox::critical(nullptr, "Quorvane", QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
