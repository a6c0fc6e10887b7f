// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The option controls of the options dialog: every check box, radio button, edit and spin box that
// carries an option, by its object name (which is the option's control name), and when the dialog
// copies it into the options. The dialog shows every one of them from the options each time it is
// shown, and binds them in one loop over this table.
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class Options;

enum class OptionTaking {
    AtOk,      // copied into the options at OK; Cancel leaves the option as it was
    AtChange,  // follows the control as soon as it changes, whether the dialog ends with OK or Cancel
};

enum class OptionControlKind { CheckBox, RadioButton, Edit, SpinBox };

struct OptionControl {
    std::string_view name;  // object name of the control and name of its option
    OptionControlKind kind;
    OptionTaking taking;
    std::string_view picture;  // number picture of the shown text; empty: the option's own text
};

// Every option control of the dialog, page by page.
const std::vector<OptionControl>& OptionsDialogControls();
// The control with that object name; nullptr when none.
const OptionControl* FindOptionControl(std::string_view name);

// What the control shows for the option's current value: "true"/"false" for check boxes and radio
// buttons, else the option's text in the control's picture.
std::string ShownOptionText(const Options& options, const OptionControl& control);

// Options that have no control of their own in the dialog: the window placement, the last
// directory and the cross-section directory (set elsewhere), and the output directory (its tree and
// edit are handled by the output page).
const std::vector<std::string_view>& OptionsWithoutDialogControl();

}  // namespace quorvane
