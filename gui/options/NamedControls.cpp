// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/NamedControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace quorvane::gui {

namespace {

// Sets the object name from Latin-1 text and returns the same pointer, so each builder can create,
// name and return in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

QCheckBox* NamedCheckBox(const char* name, const QString& caption, QWidget* parent) {
    return Named(new QCheckBox(caption, parent), name);
}

QRadioButton* NamedRadioButton(const char* name, const QString& caption, QWidget* parent) {
    return Named(new QRadioButton(caption, parent), name);
}

QLineEdit* NamedEdit(const char* name, QWidget* parent, int widthInCharacters) {
    auto* edit = Named(new QLineEdit(parent), name);
    if (widthInCharacters > 0) {
        const QFontMetrics metrics(edit->font());
        // Fits the given number of '0' characters plus 14 px for the frame and padding. For 5,
        // that is the width of "00000" plus 14. Zero or less leaves the width to the layout.
        edit->setFixedWidth(metrics.horizontalAdvance(QString(widthInCharacters, '0')) + 14);
    }
    return edit;
}

QLineEdit* NamedDisplay(const char* name, QWidget* parent, int widthInCharacters) {
    QLineEdit* edit = NamedEdit(name, parent, widthInCharacters);
    edit->setReadOnly(true);
    // Tab skips the read-only display, but it can still be clicked to select and copy its value.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QSpinBox* NamedSpinBox(const char* name, int minimum, int maximum, QWidget* parent) {
    auto* spin = Named(new QSpinBox(parent), name);
    // The current value is kept within the new range.
    spin->setRange(minimum, maximum);
    return spin;
}

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
    return Named(new QLabel(text, parent), name);
}

QGroupBox* NamedGroup(const char* name, const QString& title, QWidget* parent) {
    return Named(new QGroupBox(title, parent), name);
}

// The returned row has no parent until the caller adds it to a layout. The control takes all the
// width after the 20 px indent.
QHBoxLayout* Indented(QWidget* control) {
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(control, 1);
    return row;
}

QButtonGroup* Choice(QRadioButton* first, QRadioButton* second) {
    // The group is owned by the first button's parent, so it is freed with that widget.
    auto* group = new QButtonGroup(first->parent());
    group->addButton(first);
    group->addButton(second);
    return group;
}

}  // namespace quorvane::gui
