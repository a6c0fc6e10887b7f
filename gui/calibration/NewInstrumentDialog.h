// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "New Instrument": the number of an instrument to add to the database.
#include <QDialog>

class QLineEdit;

namespace quorvane {
class InstrumentEditor;
}

namespace quorvane::gui {

class NewInstrumentDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewInstrumentDialog(QWidget* parent = nullptr);

    // The options dialog's instrument editor, which adds (or selects) the instrument.
    void Attach(InstrumentEditor& editor) { editor_ = &editor; }

    QLineEdit* InstrN = nullptr;

public slots:
    void OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    InstrumentEditor* editor_ = nullptr;
};

}  // namespace quorvane::gui
