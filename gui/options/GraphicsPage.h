// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Graphics": what the graph page shows at start (" What data to plot ": "Old" and "New" values,
// the observation kinds) and how it draws (" Drawing ": line width, marker size and the colours of
// instruments without a colour of their own), with a sample of the markers, lines and colours.
#include <QWidget>

class QRadioButton;
class QSpinBox;

namespace quorvane::gui {

class GraphLookSample;

class GraphicsPage : public QWidget {
    Q_OBJECT
public:
    explicit GraphicsPage(QWidget* parent = nullptr);

    GraphLookSample* Sample = nullptr;

private:
    void ShowSample();

    QSpinBox* lineWidth_ = nullptr;
    QSpinBox* markerSize_ = nullptr;
    QRadioButton* colourBlindSafe_ = nullptr;
};

}  // namespace quorvane::gui
