// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/CalculationsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "options/NamedControls.h"

namespace quorvane::gui {

// Two columns of equal stretch: General and SL limits on the left, the ozone limitations, air-mass
// parameters and limitations on the right. Each column ends in a stretch so its groups stay at the
// top.
CalculationsPage::CalculationsPage(QWidget* parent) : QWidget(parent) {
    setObjectName("CalculationsPage");
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(BuildGeneral());
    left->addWidget(BuildSlLimits());
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(BuildOzoneLimitations());
    right->addWidget(BuildAirMassParameters());
    right->addWidget(BuildLimitations());
    right->addStretch(1);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
}

QGroupBox* CalculationsPage::BuildGeneral() {
    QGroupBox* group = NamedGroup("General", "General", this);
    auto* layout = new QVBoxLayout(group);
    // Tight spacing keeps the long list of switches compact.
    layout->setSpacing(2);
    layout->addWidget(NamedCheckBox("Recalculate", "Recalculate b-files", group));
    layout->addWidget(NamedCheckBox("CalculateAerosol", "Calculate aerosol", group));
    QCheckBox* ozoneFromFile = NamedCheckBox("UseO3FromBfile", "UseO3FromBfile", group);
    // UseO3FromBfile is created disabled and indented under Calculate aerosol; nothing on this
    // page enables it.
    ozoneFromFile->setEnabled(false);
    layout->addLayout(Indented(ozoneFromFile));
    layout->addWidget(NamedCheckBox("CalculateTemperature", "Calculate temperature", group));
    layout->addWidget(NamedCheckBox("QuickProcess", "Quick process", group));
    layout->addWidget(NamedCheckBox("ReadDSOnly", "Read direct sun only", group));
    layout->addWidget(NamedCheckBox("UVFiles", "Check for UV files", group));
    layout->addWidget(NamedCheckBox("SaveUmkher", "Save Umkher files", group));
    layout->addWidget(NamedCheckBox("MustHaveDh", "Must have a day header", group));
    layout->addWidget(NamedCheckBox("ApplySLcorrection", "Apply SL correction", group));
    layout->addWidget(NamedCheckBox("InterpolCal", "Interpolate between calibrations", group));
    return group;
}

QGroupBox* CalculationsPage::BuildOzoneLimitations() {
    QGroupBox* group = NamedGroup("OzoneLimitations", "Ozone limitations", this);
    // Check boxes and radio buttons take columns 0 and 1, their value edits column 2; the stretch
    // on column 1 set at the end pushes the edits to the right edge.
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(2);
    layout->addWidget(NamedCheckBox("GraphLimitedStd", "Limit std values, DU", group), 0, 0, 1, 2);
    layout->addWidget(NamedEdit("MaxStd", group, 5), 0, 2);

    QRadioButton* oldStyle = NamedRadioButton("OldStyle", "Old style QControl:", group);
    QRadioButton* slantOzone = NamedRadioButton("MaxSO", "Max slant ozone, DU", group);
    // The two radio buttons choose the quality control. The mu limit belonging to the old style
    // sits indented under it on row 2, and the slant-ozone value is on row 3 beside its button.
    Choice(oldStyle, slantOzone);
    layout->addWidget(oldStyle, 1, 0, 1, 3);
    QCheckBox* limitMu = NamedCheckBox("GraphLimitedMu", "Limit mu values", group);
    layout->addLayout(Indented(limitMu), 2, 0, 1, 2);
    layout->addWidget(NamedEdit("MaxMu", group, 5), 2, 2);
    layout->addWidget(slantOzone, 3, 0, 1, 2);
    layout->addWidget(NamedEdit("MaxSlantOzone", group, 5), 3, 2);

    QCheckBox* byModel = NamedCheckBox("SeparateMK", "Separate MK's:", group);
    // The Separate MK's check box is created disabled, like UseO3FromBfile.
    byModel->setEnabled(false);
    layout->addLayout(Indented(byModel), 4, 0, 1, 3);
    // The model captions ("MKII/V      MKIII     MKIV") stand over their edits.
    auto* captions = new QWidget(group);
    captions->setObjectName("MKLabel");
    auto* captionRow = new QHBoxLayout(captions);
    captionRow->setContentsMargins(0, 0, 0, 0);
    auto* edits = new QHBoxLayout;
    // Parallel arrays: index m gives both the caption and the name of the edit under it.
    const char* const modelCaptions[] = {"MKII/V", "MKIII", "MKIV"};
    const char* const names[] = {"MKIISO", "MKIIISO", "MKIVSO"};
    for (int m = 0; m < 3; ++m) {
        QLineEdit* edit = NamedEdit(names[m], group, 5);
        auto* caption = new QLabel(modelCaptions[m], captions);
        // The caption takes the edit's width at this point, before any layout has resized it, and
        // centres its text in that width so it stands over its edit.
        caption->setFixedWidth(edit->width());
        caption->setAlignment(Qt::AlignHCenter);
        captionRow->addWidget(caption);
        edits->addWidget(edit);
    }
    // Trailing stretches on both rows keep the captions and edits packed to the left, so each
    // caption stays over its edit.
    captionRow->addStretch(1);
    edits->addStretch(1);
    // The same 20-pixel left margin on the caption row and the edit row keeps the two rows
    // aligned.
    captions->setContentsMargins(20, 0, 0, 0);
    edits->setContentsMargins(20, 0, 0, 0);
    layout->addWidget(captions, 5, 0, 1, 3);
    layout->addLayout(edits, 6, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    return group;
}

QGroupBox* CalculationsPage::BuildAirMassParameters() {
    QGroupBox* group = NamedGroup("AirMassParameters", "Air mass factor parameters", this);
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(2);
    layout->addWidget(new QLabel("Ozone layer height, km", group), 0, 0);
    // The ozone layer height runs from 5 to 50 km. The Rayleigh height is in tenths of a km, so 45
    // to 75 means 4.5 to 7.5 km.
    layout->addWidget(NamedSpinBox("OzoneUpDown", 5, 50, group), 0, 1);
    // Each Default check box stands beside its spin box; this page does not link the two.
    layout->addWidget(NamedCheckBox("OzoneDefault", "Default", group), 0, 2);
    layout->addWidget(new QLabel("Rayleigh height, km x 10", group), 1, 0);
    layout->addWidget(NamedSpinBox("RayleighUpDown", 45, 75, group), 1, 1);
    layout->addWidget(NamedCheckBox("RayleighDefault", "Default", group), 1, 2);
    layout->addWidget(NamedCheckBox("UseRealRayleigh", "Use real Rayleigh correction", group), 2, 0, 1, 3);
    return group;
}

QGroupBox* CalculationsPage::BuildSlLimits() {
    QGroupBox* group = NamedGroup("SlLimits", "SL limits", this);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(NamedCheckBox("LimitSL", "Limit SL values", group));
    layout->addWidget(new QLabel("R6 std <", group));
    // A narrower edit, 4 wide, for the R6 standard-deviation limit.
    layout->addWidget(NamedEdit("R6stdLimit", group, 4));
    layout->addStretch(1);
    return group;
}

QGroupBox* CalculationsPage::BuildLimitations() {
    QGroupBox* group = NamedGroup("Limitations", "Limitations", this);
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(2);
    layout->addWidget(NamedCheckBox("LimitMaxO3", "Limit max ozone", group), 0, 0);
    layout->addWidget(NamedEdit("MaxO3", group, 5), 0, 1);
    layout->addWidget(NamedCheckBox("LimitMinO3", "Limit min ozone", group), 1, 0);
    layout->addWidget(NamedEdit("MinO3", group, 5), 1, 1);

    auto* slits = new QHBoxLayout;
    slits->addWidget(new QLabel("Plot AOD at slit", group));
    slits->addSpacing(6);
    // Five slit radio buttons, RadioButton1 to RadioButton5, captioned 1 to 5; no slit 0 is
    // offered.
    for (int slit = 1; slit <= 5; ++slit) {
        const QByteArray name = "RadioButton" + QByteArray::number(slit);
        slits->addWidget(NamedRadioButton(name.constData(), QString::number(slit), group));
    }
    slits->addStretch(1);
    layout->addLayout(slits, 2, 0, 1, 3);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel("FW2 positions to include", group));
    filters->addSpacing(6);
    // Six filter check boxes, nd0 to nd5, for FW2 positions 0 to 5. Unlike the slits, any number
    // of them can be ticked.
    for (int filter = 0; filter < 6; ++filter) {
        const QByteArray name = "nd" + QByteArray::number(filter);
        filters->addWidget(NamedCheckBox(name.constData(), QString::number(filter), group));
    }
    filters->addStretch(1);
    layout->addLayout(filters, 3, 0, 1, 3);
    layout->addWidget(NamedCheckBox("LimitIntensity", "Limit Intensity to  >10000", group), 4, 0, 1, 3);
    // Column 2 takes the spare width, so the ozone check boxes and their edits stay packed at the
    // left.
    layout->setColumnStretch(2, 1);
    return group;
}

}  // namespace quorvane::gui
