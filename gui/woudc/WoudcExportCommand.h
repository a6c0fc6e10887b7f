// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > "WOUDC station…" edits the station metadata an instrument's files need (WoudcStationDialog).
// File > "Export WOUDC TotalOzone…": writes the WOUDC TotalOzone files of the processed days, one per
// instrument and month, into a directory the user chooses. The station metadata is read from the
// settings file at that moment, so values set with `quorvane-cli db woudc` meanwhile count; an
// instrument whose metadata is missing is offered the station dialog.
#include <QObject>
#include <QString>
#include <functional>

#include "output/WoudcExport.h"

class QAction;
class QWidget;

namespace quorvane::gui {

class GuiSession;
class WoudcStationDialog;

class WoudcExportCommand : public QObject {
    Q_OBJECT
public:
    // Puts the action into the main window's File menu, above Exit. The session owns the command.
    explicit WoudcExportCommand(GuiSession& session);

    QAction* ExportWoudc1 = nullptr;
    QAction* WoudcStation1 = nullptr;
    WoudcStationDialog* StationDialog = nullptr;
    // The directory the files go to; empty cancels. A directory dialog unless replaced (tests).
    std::function<QString()> ChooseDirectory;
    // Edits the station metadata of an instrument the export lacks; true when saved. The station
    // dialog unless replaced (tests).
    std::function<bool(int instrument)> EditStation;

public slots:
    void ExportWoudc1Click();
    void WoudcStation1Click();

public:
    // The station dialog filled for the instruments of the database and of the processed files,
    // showing instrument (when given), else the first processed one (the first of the database when
    // nothing is processed).
    WoudcStationDialog& PrepareStationDialog(int instrument = 0);

private:
    QString AskForDirectory() const;
    WoudcExportPlan Plan(const QString& directory) const;
    bool AskForStation(const WoudcMissingMetadata& missing);
    void Export(const QString& directory);

    GuiSession& session_;
};

}  // namespace quorvane::gui
