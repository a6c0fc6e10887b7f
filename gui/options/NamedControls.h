// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small builders for the controls of the options and calibration dialogs: each control gets the
// object name the rest of the program knows it by.
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace quorvane::gui {

QCheckBox* NamedCheckBox(const char* name, const QString& caption, QWidget* parent);
QRadioButton* NamedRadioButton(const char* name, const QString& caption, QWidget* parent);
// An edit of the given width in characters (0: as wide as the layout makes it).
QLineEdit* NamedEdit(const char* name, QWidget* parent, int widthInCharacters = 0);
// A read-only edit, for values that are shown, not typed.
QLineEdit* NamedDisplay(const char* name, QWidget* parent, int widthInCharacters = 0);
QSpinBox* NamedSpinBox(const char* name, int minimum, int maximum, QWidget* parent);
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent);
QGroupBox* NamedGroup(const char* name, const QString& title, QWidget* parent);
// A row that sets the control in under the one above it.
QHBoxLayout* Indented(QWidget* control);
// Makes two radio buttons one choice, independent of the other buttons beside them.
QButtonGroup* Choice(QRadioButton* first, QRadioButton* second);

}  // namespace quorvane::gui
