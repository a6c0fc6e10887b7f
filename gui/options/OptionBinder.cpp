// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionBinder.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>
#include <stdexcept>

#include "options/Options.h"
#include "options/OptionsDialogControls.h"

namespace quorvane::gui {

namespace {

// Converts the table's name to a QString from its explicit length, so the name need not be
// null-terminated; the result is the object name looked up under the root.
QString NameOf(const OptionControl& control) {
    return QString::fromLatin1(control.name.data(), static_cast<int>(control.name.size()));
}

// Check boxes and radio buttons are the switches: their option text is "true" or "false" rather
// than any text of the widget.
bool IsSwitch(OptionControlKind kind) {
    return kind == OptionControlKind::CheckBox || kind == OptionControlKind::RadioButton;
}

// Checks the widget by cast: a check box only needs to be some QAbstractButton, while a radio
// button must be a QRadioButton. A kind the switch does not handle falls through to false, so the
// constructor rejects it.
bool HasKind(QWidget* widget, OptionControlKind kind) {
    switch (kind) {
    case OptionControlKind::CheckBox: return qobject_cast<QAbstractButton*>(widget) != nullptr;
    case OptionControlKind::RadioButton: return qobject_cast<QRadioButton*>(widget) != nullptr;
    case OptionControlKind::Edit: return qobject_cast<QLineEdit*>(widget) != nullptr;
    case OptionControlKind::SpinBox: return qobject_cast<QSpinBox*>(widget) != nullptr;
    }
    return false;
}

}  // namespace

// Each control of the table must exist under root with its kind. The first one that does not
// throws, after the controls before it have already been connected. Because the binder is parented
// to root, it is deleted with the dialog.
OptionBinder::OptionBinder(QWidget* root, Options& options) : QObject(root), root_(root), options_(options) {
    for (const OptionControl& control : OptionsDialogControls()) {
        QWidget* widget = Control(NameOf(control));
        if (widget == nullptr || !HasKind(widget, control.kind))
            throw std::logic_error("options dialog: no control " + std::string(control.name) + " of its kind");
        Connect(control, widget);
    }
}

// findChild searches the whole subtree, so controls on nested pages and inner tabs are found; of
// two widgets with the same name only one is returned.
QWidget* OptionBinder::Control(const QString& name) const { return root_->findChild<QWidget*>(name); }

bool OptionBinder::IsChecked(const QString& name) const {
    // An unknown name gives a null widget, and qobject_cast of null is null, so the answer is
    // false instead of a crash.
    const auto* button = qobject_cast<QAbstractButton*>(Control(name));
    return button != nullptr && button->isChecked();
}

QString OptionBinder::Text(const QString& name) const {
    QWidget* widget = Control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    // A spin box value leaves as decimal text, e.g. 15 becomes "15", the form that SetControl
    // reads back with toInt; any other widget or an unknown name gives an empty text.
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) return QString::number(spin->value());
    return {};
}

void OptionBinder::SetControl(const QString& name, const QString& value) {
    QWidget* widget = Control(name);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // A radio button is cleared by checking another one of its group.
        const bool checked = value == "true";
        if (checked || qobject_cast<QRadioButton*>(widget) == nullptr) button->setChecked(checked);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(value);
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        // toInt gives 0 for a text that does not parse, and setValue keeps the value inside the
        // spin box's range.
        spin->setValue(value.toInt());
    }
}

void OptionBinder::Connect(const OptionControl& control, QWidget* widget) {
    const QString name = NameOf(control);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // clicked comes only from the user, so SwitchClicked marks user choices; toggled, below,
        // also follows changes made by the program.
        connect(button, &QAbstractButton::clicked, this, [this, name](bool checked) { emit SwitchClicked(name, checked); });
        // The lambda keeps its own copy of the control entry. Choosing the second button of a
        // radio pair toggles the first off, which is ignored, and the second on, which writes
        // "true".
        connect(button, &QAbstractButton::toggled, this, [this, name, control](bool checked) {
            // Only the button that becomes checked speaks for a choice.
            const bool speaks = checked || control.kind == OptionControlKind::CheckBox;
            if (control.taking == OptionTaking::AtChange && speaks) WriteNow(control, checked ? "true" : "false");
            emit SwitchToggled(name, checked);
        });
        return;
    }
    // Edits and spin boxes that wait for OK need no connection, because TakeAtOk reads them
    // directly.
    if (control.taking != OptionTaking::AtChange) return;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textChanged, this, [this, control](const QString& text) { WriteNow(control, text); });
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        connect(spin, &QSpinBox::valueChanged, this,
                [this, control](int value) { WriteNow(control, QString::number(value)); });
    }
}

void OptionBinder::WriteNow(const OptionControl& control, const QString& text) {
    // While ShowAll fills the controls, their change signals would write each value back into the
    // options; this flag drops those writes. The switch signals are still emitted.
    if (showing_) return;
    try {
        options_.SetByName(std::string(control.name), text.toStdString());
    } catch (const OptionError&) {
        // A text that does not convert leaves the option as it was; OK checks the limits.
    }
}

void OptionBinder::ShowAll() {
    showing_ = true;
    for (const OptionControl& control : OptionsDialogControls())
        SetControl(NameOf(control), QString::fromStdString(ShownOptionText(options_, control)));
    showing_ = false;
}

// Unlike WriteNow, a failing SetByName here is not caught: it leaves TakeAtOk, and the controls
// after it are not taken.
void OptionBinder::TakeAtOk() {
    for (const OptionControl& control : OptionsDialogControls()) {
        if (control.taking != OptionTaking::AtOk) continue;
        const QString name = NameOf(control);
        // Of a choice's two buttons, the checked one sets the option.
        if (control.kind == OptionControlKind::RadioButton && !IsChecked(name)) continue;
        // For example, a checked check box gives "true", and an AtOk radio button that gets this
        // far is checked, so it also gives "true".
        const QString text = IsSwitch(control.kind) ? (IsChecked(name) ? "true" : "false") : Text(name);
        options_.SetByName(std::string(control.name), text.toStdString());
    }
}

}  // namespace quorvane::gui
