// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane [--settings FILE] [--set NAME=VALUE]... [--snapshot DIR] [PATH...]
// Opens the main window. With PATHs the browser opens on the first path's directory with its
// B-files selected and Process runs over every path in the order given; with --snapshot DIR the
// pages, the results table and the messages are then written into DIR and the program ends.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <iostream>

#include "app/GuiSession.h"
#include "common/Version.h"
#include "options/Options.h"
#include "options/SettingsPaths.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct Arguments {
    QString settingsFile;
    QStringList assignments;
    QString snapshotDir;
    QStringList paths;
};

// Parses the command line; --help and --version print and end the program.
bool Parse(const QApplication& app, Arguments& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Brewer data processing tool");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settings("settings",
                                      "Settings file (default: $QUORVANE_SETTINGS, else "
                                      "$XDG_CONFIG_HOME/quorvane/Quorvane.ini).",
                                      "FILE");
    const QCommandLineOption set("set", "Sets an option for this run by its name (repeatable).", "NAME=VALUE");
    const QCommandLineOption snapshot("snapshot",
                                      "After processing, write every page as DIR/<page>.png, the results "
                                      "table as DIR/table.txt and the messages as DIR/messages.txt, then exit.",
                                      "DIR");
    parser.addOptions({settings, set, snapshot});
    parser.addPositionalArgument("PATH", "B-files or directories of B-files to process.", "[PATH...]");
    if (!parser.parse(app.arguments())) {
        std::cerr << "quorvane: " << parser.errorText().toStdString() << "\n";
        return false;
    }
    if (parser.isSet("help")) parser.showHelp(kExitOk);
    if (parser.isSet("version")) parser.showVersion();
    arguments = {parser.value(settings), parser.values(set), parser.value(snapshot), parser.positionalArguments()};
    return true;
}

int Run(QApplication& app, const Arguments& arguments) {
    using quorvane::gui::GuiSession;
    const bool snapshot = !arguments.snapshotDir.isEmpty();
    quorvane::gui::SessionSetup setup{quorvane::ResolveSettingsPath(arguments.settingsFile.toStdString()), {}, snapshot};
    for (const QString& assignment : arguments.assignments) setup.Assignments.push_back(assignment.toStdString());

    GuiSession session(setup);
    quorvane::gui::MainForm& mainForm = session.MainWindow();
    mainForm.show();
    session.ShowSettingsWarnings();
    QTimer::singleShot(0, &mainForm, [&] {
        const quorvane::RunSummary summary = session.OpenAndProcess(arguments.paths);
        if (!snapshot) return;
        const QStringList problems = session.WriteSnapshot(arguments.snapshotDir);
        for (const QString& problem : problems) std::cerr << "quorvane: " << problem.toLocal8Bit().constData() << "\n";
        // The failed files were named as they failed; the tally sums the run up.
        const quorvane::MessageTally tally = session.RunTally();
        if (tally.Worst()) std::cerr << "quorvane: " << tally.Text() << "\n";
        app.exit(problems.isEmpty() && summary.Failed == 0 ? kExitOk : kExitFailed);
    });
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    QApplication::setApplicationVersion(quorvane::ProgramVersion());
    // The desktop entry the window belongs to, and the icon installed with it, for the task bar.
    QGuiApplication::setDesktopFileName("quorvane");
    QApplication::setWindowIcon(QIcon::fromTheme("quorvane"));

    Arguments arguments;
    if (!Parse(app, arguments)) return kExitUsage;
    try {
        return Run(app, arguments);
    } catch (const quorvane::OptionError& e) {
        std::cerr << "quorvane: --set: " << e.what() << "\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        // Commands catch their own errors; whatever still gets here ends the program with a message.
        if (arguments.snapshotDir.isEmpty())
            QMessageBox::critical(nullptr, "Quorvane", QString::fromLocal8Bit(e.what()));
        else
            std::cerr << "quorvane: " << e.what() << "\n";
        return kExitFailed;
    }
}
