// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/ProgramPage.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "options/NamedControls.h"

namespace quorvane::gui {

// Three switches named after their options, so the binder finds them by object name and shows and
// takes them with the other options.
ProgramPage::ProgramPage(QWidget* parent) : QWidget(parent) {
    setObjectName("ProgramPage");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NamedCheckBox("RememberLastDir", "Remember last working directory", this));
    layout->addWidget(NamedCheckBox("RememberWinSize", "Remember window size/position", this));
    layout->addWidget(NamedCheckBox("SaveOptOnExit", "Save options on exit", this));
    layout->addStretch(1);
}

}  // namespace quorvane::gui
