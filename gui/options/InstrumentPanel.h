// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument panel of "Instrument constants": the instruments of the database, how each is
// drawn and its ND-filter ETC corrections.
#include <QGroupBox>

class QComboBox;
class QFrame;
class QListWidget;
class QPushButton;

namespace quorvane::gui {

class InstrumentPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit InstrumentPanel(QWidget* parent = nullptr);

    // Paints the colour sample with a colour value 0xBBGGRR.
    void ShowColour(int colour);

    QListWidget* Instruments = nullptr;
    QPushButton* AddInstrument = nullptr;
    QPushButton* RemoveInstrument = nullptr;
    QFrame* ColorSample = nullptr;
    QPushButton* PickColor = nullptr;
    QComboBox* PickSymbol = nullptr;
    QComboBox* PickLine = nullptr;
    QComboBox* PickNewLine = nullptr;
};

// A colour as the database keeps it, 0xBBGGRR.
int ColourValue(const QColor& colour);

}  // namespace quorvane::gui
