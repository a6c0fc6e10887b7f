// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/InstrumentPanel.h"

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "charts/ChartStyleMapping.h"
#include "constants/OneInstrument.h"
#include "options/NamedControls.h"

namespace quorvane::gui {

namespace {

// A combo box carrying the object name it is known by.
QComboBox* NamedList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    return list;
}

}  // namespace

// Red goes in the low byte, green in the next and blue in the third. For example, QColor(0x12,
// 0x34, 0x56) gives 0x563412.
int ColourValue(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }


InstrumentPanel::InstrumentPanel(QWidget* parent) : QGroupBox("Instrument", parent) {
    setObjectName("InstrumentPanel");
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(3);

    Instruments = new QListWidget(this);
    Instruments->setObjectName("Instruments");
    Instruments->setMaximumWidth(70);
    // The list spans rows 0 to 2. The stretch on row 2 lets it grow while the two buttons stay at
    // the top.
    layout->addWidget(Instruments, 0, 0, 3, 1);
    AddInstrument = new QPushButton("Add", this);
    AddInstrument->setObjectName("AddInstrument");
    RemoveInstrument = new QPushButton("Remove", this);
    RemoveInstrument->setObjectName("RemoveInstrument");
    layout->addWidget(AddInstrument, 0, 1);
    layout->addWidget(RemoveInstrument, 1, 1, Qt::AlignTop);

    auto* colourRow = new QHBoxLayout;
    ColorSample = new QFrame(this);
    ColorSample->setObjectName("ColorSample");
    ColorSample->setFrameShape(QFrame::Box);
    ColorSample->setFixedSize(36, 18);
    // Without autofill the frame would not paint the Window colour that ShowColour sets in its
    // palette.
    ColorSample->setAutoFillBackground(true);
    PickColor = new QPushButton(">>", this);
    PickColor->setObjectName("PickColor");
    PickColor->setFixedWidth(32);
    colourRow->addWidget(new QLabel("Colour", this));
    colourRow->addWidget(ColorSample);
    colourRow->addWidget(PickColor);
    colourRow->addStretch(1);
    layout->addLayout(colourRow, 3, 0, 1, 2);

    PickSymbol = NamedList("PickSymbol", this);
    // Empty symbol names are shown as "(none)". The item index equals the index into kSymbols,
    // which is what ShowInstrument sets from Symbol.
    for (const char* symbol : OneInstrument::kSymbols) PickSymbol->addItem(*symbol ? symbol : "(none)");
    PickLine = NamedList("PickLine", this);
    PickNewLine = NamedList("PickNewLine", this);
    // Both line lists get the same items, so LineOld and LineNew index them alike.
    for (const char* style : OneInstrument::kLineStyles) {
        PickLine->addItem(style);
        PickNewLine->addItem(style);
    }
    layout->addWidget(new QLabel("Symbol", this), 4, 0, 1, 2);
    layout->addWidget(PickSymbol, 5, 0, 1, 2);
    layout->addWidget(new QLabel("Original data", this), 6, 0, 1, 2);
    layout->addWidget(PickLine, 7, 0, 1, 2);
    layout->addWidget(new QLabel("Recalculated data", this), 8, 0, 1, 2);
    layout->addWidget(PickNewLine, 9, 0, 1, 2);

    auto* corrections = new QGridLayout;
    // The edits are named ndETC1 to ndETC5, the names InstrumentConstantsPage looks them up by.
    // Each one is five characters wide.
    for (int f = 1; f <= 5; ++f) {
        const QByteArray name = "ndETC" + QByteArray::number(f);
        corrections->addWidget(new QLabel(QString("ND%1 ETC correction").arg(f), this), f - 1, 0);
        corrections->addWidget(NamedEdit(name.constData(), this, 5), f - 1, 1);
    }
    layout->addLayout(corrections, 10, 0, 1, 2);
    layout->setRowStretch(2, 1);
}

// Changes only the Window colour, keeping the rest of the frame's palette.
void InstrumentPanel::ShowColour(int colour) {
    QPalette palette = ColorSample->palette();
    palette.setColor(QPalette::Window, ColourOf(colour));
    ColorSample->setPalette(palette);
}

}  // namespace quorvane::gui
