// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Instrument constants": the instrument panel, the calibration panel and the pages of the
// calibration shown. The page shows what the core's InstrumentEditor tells it and forwards every
// user event to it; the new-instrument and calibration dialogs are opened from here.
#include <QWidget>
#include <memory>

#include "constants/InstrumentEditor.h"

class QLineEdit;

namespace quorvane {
class AllInstruments;
class FileChooser;
class RunContext;
}  // namespace quorvane

namespace quorvane::gui {

class CalibrationDialog;
class CalibrationPanel;
class ConstantsPages;
class InstrumentPanel;
class NewInstrumentDialog;

class InstrumentConstantsPage : public QWidget, public InstrumentPanelView {
    Q_OBJECT
public:
    InstrumentConstantsPage(AllInstruments& database, RunContext& run, FileChooser& files, QWidget* parent = nullptr);
    ~InstrumentConstantsPage() override;

    InstrumentEditor& Editor() { return *editor_; }
    // The dialogs "Add" and the calibration commands open (created at start-up, after this page).
    void UseDialogs(NewInstrumentDialog* newInstrument, CalibrationDialog* calibration);

    // InstrumentPanelView
    void ShowInstrumentList(const std::vector<std::string>& instruments, int selected) override;
    void ShowInstrument(const InstrumentAttributes& attributes) override;
    void ShowCalibration(int selected, const CalibrationFields& fields) override;
    void ShowHistory(const std::vector<CalibrationHistoryPoint>& history) override;

    InstrumentPanel* Instruments = nullptr;
    CalibrationPanel* Calibrations = nullptr;
    ConstantsPages* Pages = nullptr;

private:
    void ConnectEvents();
    void ConnectFieldEdits();
    void UpdateCommands();
    void PickColorClick();
    void StylesChanged();
    void AddInstrumentClick();
    void NewCalibrClick();
    void EditCalibrationClick();

    std::unique_ptr<InstrumentEditor> editor_;
    NewInstrumentDialog* newInstrument_ = nullptr;
    CalibrationDialog* calibration_ = nullptr;
};

}  // namespace quorvane::gui
