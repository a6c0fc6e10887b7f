// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/AdvancedPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "options/NamedControls.h"

namespace quorvane::gui {

AdvancedPage::AdvancedPage(QWidget* parent) : QWidget(parent) {
    setObjectName("AdvancedPage");
    auto* layout = new QVBoxLayout(this);

    QGroupBox* options = NamedGroup("AdvancedOptions", "Advanced options", this);
    auto* inside = new QVBoxLayout(options);
    inside->addWidget(NamedCheckBox("UseActualAF", "Use actual neutral density filter values", options));
    inside->addWidget(NamedCheckBox("UseNewWeightings", "Use new weighting coefficients", options));
    QGroupBox* crossSections = NamedGroup("CrossSections", "Ozone cross-sections", options);
    auto* choice = new QVBoxLayout(crossSections);
    QRadioButton* bassAndPaur = NamedRadioButton("BassNPaur", "Bass and Paur", crossSections);
    QRadioButton* brion = NamedRadioButton("Brion", "Brion", crossSections);
    Choice(bassAndPaur, brion);
    choice->addWidget(bassAndPaur);
    choice->addWidget(brion);
    inside->addWidget(crossSections);
    inside->addWidget(NamedCheckBox("LimitTE", "LimitTE", options));
    inside->addWidget(NamedCheckBox("UseAFasETC", "Use AF in ICF as dETC", options));
    layout->addWidget(options);

    layout->addWidget(NamedCheckBox("SaveUnrecognized", "Save unrecognized lines of b-files", this));
    QCheckBox* numbers = NamedCheckBox("DontSaveNumbers", "Don't save lines that are numbers", this);
    layout->addLayout(Indented(numbers));
    layout->addStretch(1);
}

}  // namespace quorvane::gui
