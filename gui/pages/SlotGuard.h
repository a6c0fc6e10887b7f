// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A page's reaction to a user action runs inside this guard: an error becomes a message box over
// the page and never unwinds through the event loop.
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <exception>

namespace quorvane::gui {

template <typename Action>
void Guarded(QWidget* page, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        QMessageBox::critical(page, "Error", QString::fromStdString(error.what()));
    } catch (...) {
        QMessageBox::critical(page, "Error", "An unknown error stopped this command.");
    }
}

}  // namespace quorvane::gui
