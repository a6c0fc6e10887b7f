// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > "Export WOUDC TotalOzone…": writes the WOUDC TotalOzone files of the processed days, one per
// instrument and month, into a directory the user chooses. The station metadata is read from the
// settings file at that moment, so values set with `quorvane-cli db woudc` meanwhile count.
#include <QObject>
#include <QString>
#include <functional>

class QAction;

namespace quorvane::gui {

class GuiSession;

class WoudcExportCommand : public QObject {
    Q_OBJECT
public:
    // Puts the action into the main window's File menu, above Exit. The session owns the command.
    explicit WoudcExportCommand(GuiSession& session);

    QAction* ExportWoudc1 = nullptr;
    // The directory the files go to; empty cancels. A directory dialog unless replaced (tests).
    std::function<QString()> ChooseDirectory;

public slots:
    void ExportWoudc1Click();

private:
    QString AskForDirectory() const;
    void Export(const QString& directory);

    GuiSession& session_;
};

}  // namespace quorvane::gui
