// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/GraphicsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "options/GraphLookSample.h"
#include "options/NamedControls.h"
#include "options/Options.h"

namespace quorvane::gui {

namespace {

// A disabled label draws its text greyed, which sets these notes apart from the controls. Word
// wrap lets them fit the width of the group.
QLabel* Hint(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setEnabled(false);
    return label;
}

}  // namespace

GraphicsPage::GraphicsPage(QWidget* parent) : QWidget(parent) {
    setObjectName("GraphicsPage");
    auto* layout = new QVBoxLayout(this);

    // The leading and trailing spaces in the title are part of the caption text.
    QGroupBox* shown = NamedGroup("WhatToPlot", " What data to plot ", this);
    auto* shownGrid = new QGridLayout(shown);
    shownGrid->addWidget(new QLabel("Values:", shown), 0, 0);
    auto* values = new QHBoxLayout;
    values->addWidget(NamedCheckBox("GraphOld", "Old (as in the B-file)", shown));
    values->addWidget(NamedCheckBox("GraphNew", "New (recalculated)", shown));
    values->addStretch(1);
    shownGrid->addLayout(values, 0, 1);
    shownGrid->addWidget(new QLabel("Observations:", shown), 1, 0);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(NamedCheckBox("GraphDs", "Ds", shown));
    kinds->addWidget(NamedCheckBox("GraphZs", "Zs", shown));
    kinds->addWidget(NamedCheckBox("GraphFz", "Fz", shown));
    kinds->addWidget(NamedCheckBox("GraphFm", "Fm", shown));
    kinds->addStretch(1);
    shownGrid->addLayout(kinds, 1, 1);
    // The hint spans both grid columns, under the labels and the boxes.
    shownGrid->addWidget(Hint("The Graph page starts with these and remembers what its own boxes show; "
                              "a run that recalculates shows New.",
                              shown),
                         2, 0, 1, 2);
    layout->addWidget(shown);

    QGroupBox* drawing = NamedGroup("Drawing", " Drawing ", this);
    auto* drawingGrid = new QGridLayout(drawing);
    // The limits of both spin boxes come from Options, so the page cannot offer a width or size
    // outside the range Options declares.
    lineWidth_ = NamedSpinBox("GraphLineWidth", Options::kGraphLineWidthMin, Options::kGraphLineWidthMax, drawing);
    lineWidth_->setSuffix(" px");
    markerSize_ = NamedSpinBox("GraphMarkerSize", Options::kGraphMarkerSizeMin, Options::kGraphMarkerSizeMax, drawing);
    markerSize_->setSuffix(" px");
    drawingGrid->addWidget(new QLabel("Line width:", drawing), 0, 0);
    drawingGrid->addWidget(lineWidth_, 0, 1);
    drawingGrid->addWidget(new QLabel("Marker size:", drawing), 0, 2);
    drawingGrid->addWidget(markerSize_, 0, 3);
    // The empty column 4 takes the spare width, which keeps the spin boxes at their natural size
    // on the left.
    drawingGrid->setColumnStretch(4, 1);
    drawingGrid->addWidget(new QLabel("Instruments without a colour of their own:", drawing), 1, 0, 1, 5);
    colourBlindSafe_ = NamedRadioButton("ColourBlindSafe", "Colour-blind safe (Okabe-Ito)", drawing);
    QRadioButton* classic = NamedRadioButton("ClassicColours", "Classic", drawing);
    // Grouping only these two makes them exclude each other without touching any other radio
    // button on the dialog.
    Choice(colourBlindSafe_, classic);
    auto* palette = new QHBoxLayout;
    palette->addSpacing(20);
    palette->addWidget(colourBlindSafe_);
    palette->addWidget(classic);
    palette->addStretch(1);
    drawingGrid->addLayout(palette, 2, 0, 1, 5);
    // Public, so the sample widget can be reached from outside the page.
    Sample = new GraphLookSample(drawing);
    drawingGrid->addWidget(Sample, 3, 0, 1, 5);
    drawingGrid->addWidget(Hint("The colour tells the instrument (by its number, or as the instrument database "
                                "sets it), the marker the kind of observation; recalculated values are filled "
                                "on solid lines, values as read hollow on dashed lines.",
                                drawing),
                           4, 0, 1, 5);
    layout->addWidget(drawing);
    layout->addStretch(1);

    // All three sample settings repaint it. The Classic button needs no connection of its own:
    // checking it unchecks colourBlindSafe_ through the group, and toggled fires for the uncheck
    // too.
    connect(lineWidth_, &QSpinBox::valueChanged, this, &GraphicsPage::ShowSample);
    connect(markerSize_, &QSpinBox::valueChanged, this, &GraphicsPage::ShowSample);
    connect(colourBlindSafe_, &QRadioButton::toggled, this, &GraphicsPage::ShowSample);
    // Draws the sample once at construction. Neither radio button is checked by this code, so
    // until one is, this call shows the Classic palette.
    ShowSample();
}

// An unchecked colour-blind button, including the state where neither button is checked, maps to
// the Classic palette.
void GraphicsPage::ShowSample() {
    Sample->Show(lineWidth_->value(), markerSize_->value(),
                 colourBlindSafe_->isChecked() ? InstrumentPalette::ColourBlindSafe : InstrumentPalette::Classic);
}

}  // namespace quorvane::gui
