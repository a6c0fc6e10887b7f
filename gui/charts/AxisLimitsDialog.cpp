// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/AxisLimitsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorvane::gui {

// The radio buttons only fill the Min and Max edits through the model; exec writes back only the
// two edit texts, so which button is checked is not stored in the model.
AxisLimitsDialog::AxisLimitsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("AxisLimits");
    setWindowTitle("Axis limits");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Select limits", this);
    auto* choices = new QVBoxLayout(group);
    Custom = new QRadioButton("Custom", group);
    Auto = new QRadioButton("Auto", group);
    // The preset captions given here are replaced in exec by the model's PresetCaptions.
    Preset1 = new QRadioButton("300-500", group);
    Preset2 = new QRadioButton("Preset 2", group);
    Preset3 = new QRadioButton("Preset 3", group);
    // The names and buttons arrays are in the same order, and the loop count of 5 matches their
    // length.
    const char* names[] = {"Custom", "Auto", "Preset1", "Preset2", "Preset3"};
    QRadioButton* buttons[] = {Custom, Auto, Preset1, Preset2, Preset3};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setObjectName(names[i]);
        choices->addWidget(buttons[i]);
    }
    Custom->setChecked(true);
    layout->addWidget(group);

    auto* edits = new QFormLayout;
    Min = new QLineEdit(this);
    Min->setObjectName("Min");
    Max = new QLineEdit(this);
    Max->setObjectName("Max");
    edits->addRow("Min", Min);
    edits->addRow("Max", Max);
    layout->addLayout(edits);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Ok)->setText("OK");
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);

    // Each preset passes its zero-based index to the model. Custom has no handler, so choosing it
    // leaves the edits as they are.
    connect(Preset1, &QRadioButton::clicked, this, [this] { PresetClick(0); });
    connect(Preset2, &QRadioButton::clicked, this, [this] { PresetClick(1); });
    connect(Preset3, &QRadioButton::clicked, this, [this] { PresetClick(2); });
    connect(Auto, &QRadioButton::clicked, this, &AxisLimitsDialog::AutoClick);
}

void AxisLimitsDialog::ShowEdits() {
    Min->setText(QString::fromStdString(model_.MinText));
    Max->setText(QString::fromStdString(model_.MaxText));
}

// Captions, the Custom state and the edits are loaded from the model at every showing, so changes
// made to the model between showings appear.
int AxisLimitsDialog::exec() {
    QRadioButton* presets[] = {Preset1, Preset2, Preset3};
    for (int i = 0; i < 3; ++i) presets[i]->setText(QString::fromStdString(model_.PresetCaptions[static_cast<std::size_t>(i)]));
    Custom->setChecked(model_.Custom);
    ShowEdits();
    // The edits go back to the model whether the dialog ended with OK or Cancel; the caller tells
    // the two apart by the returned result.
    const int result = QDialog::exec();
    model_.MinText = Min->text().toStdString();
    model_.MaxText = Max->text().toStdString();
    return result;
}

void AxisLimitsDialog::PresetClick(int index) {
    // ChoosePreset updates the model's texts first, and then they are shown in the edits.
    model_.ChoosePreset(index);
    ShowEdits();
}

void AxisLimitsDialog::AutoClick() {
    // Without a callback, clicking Auto only checks the button and leaves the edits unchanged.
    if (!autoLimits_) return;
    model_.ShowRange(autoLimits_());
    ShowEdits();
}

}  // namespace quorvane::gui
