// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/NewInstrumentDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "constants/InstrumentEditor.h"
#include "options/GuardedSlot.h"
#include "options/NamedControls.h"

namespace quorvane::gui {

NewInstrumentDialog::NewInstrumentDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("NewInstrument");
    setWindowTitle("New Instrument");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Instrument number to add", this));
    InstrN = NamedEdit("InstrN", this, 6);
    layout->addWidget(InstrN);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("Cancel");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { RunGuarded(this, [&] { OKClick(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Wide enough for the whole title in the window's frame.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
    move(200, 30);
}

void NewInstrumentDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    InstrN->setFocus();
    InstrN->selectAll();
}

void NewInstrumentDialog::OKClick() {
    if (editor_ == nullptr) return;
    // A number out of range is refused and the dialog closes; a text that is no number at all
    // keeps the dialog open with what was typed.
    if (editor_->AddInstrument(InstrN->text().toStdString()) == NewInstrumentOutcome::Closed) {
        accept();
    } else {
        InstrN->setFocus();
        InstrN->selectAll();
    }
}

}  // namespace quorvane::gui
