// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/GraphicsPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "options/NamedControls.h"

namespace quorvane::gui {

GraphicsPage::GraphicsPage(QWidget* parent) : QWidget(parent) {
    setObjectName("GraphicsPage");
    auto* layout = new QVBoxLayout(this);
    QGroupBox* group = NamedGroup("WhatToPlot", " What data to plot ", this);
    auto* inside = new QVBoxLayout(group);
    auto* hint = new QLabel("What the graph page draws on its right axis is chosen on the Graph page itself.", group);
    hint->setWordWrap(true);
    hint->setEnabled(false);
    inside->addWidget(hint);
    inside->addStretch(1);
    layout->addWidget(group, 1);
}

}  // namespace quorvane::gui
