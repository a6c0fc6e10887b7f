// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a dialog's event handler and shows any exception in a message box, so none unwinds
// through the Qt event loop.
#include <QMessageBox>
#include <QString>
#include <exception>
#include <utility>

namespace quorvane::gui {

template <typename Handler>
void RunGuarded(QWidget* parent, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        QMessageBox::critical(parent, "Error", QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace quorvane::gui
