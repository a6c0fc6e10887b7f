// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Calibration details": the start of a calibration, when it is effective until, its
// standard-lamp ratios, replacement ETCs, time correction and constant files. It shows and edits
// the core's CalibrationDetails; OK hands them to the options dialog's instrument editor.
#include <QDialog>
#include <array>

#include "constants/CalibrationDetails.h"

class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace quorvane {
class InstrumentEditor;
}

namespace quorvane::gui {

class IsoDateEdit;

class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalibrationDialog(QWidget* parent = nullptr);

    void Attach(InstrumentEditor& editor);
    CalibrationDetails& Details() { return *details_; }
    // Shows the details in the controls.
    void ShowDetails();

    IsoDateEdit* StartDate = nullptr;
    QTimeEdit* StartTime = nullptr;
    std::array<QLineEdit*, kConstantFileKinds> FileNames{};

public slots:
    void OKClick();
    void ClearClick();
    void StartDateChange();
    void BrowseClick(ConstantFileKind kind);

private:
    QWidget* BuildStart();
    QWidget* BuildValues();
    QWidget* BuildFiles();
    QLineEdit* Edit(const char* name) const;
    void TakeControls();  // the controls into the details

    InstrumentEditor* editor_ = nullptr;
    std::unique_ptr<CalibrationDetails> details_;
    bool showing_ = false;
};

}  // namespace quorvane::gui
