// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Binds the option controls of a dialog to the options by their object names, in one loop over
// the core's table of option controls: shows every control from the options, takes the controls
// that wait for OK, and writes the immediate ones as soon as they change.
#include <QObject>
#include <QString>

class QWidget;

namespace quorvane {
class Options;
struct OptionControl;
}  // namespace quorvane

namespace quorvane::gui {

class OptionBinder : public QObject {
    Q_OBJECT
public:
    // Connects every option control found under root. Throws std::logic_error when a control of the
    // table is missing or is not of its kind.
    OptionBinder(QWidget* root, Options& options);

    // Every control from the options.
    void ShowAll();
    // The controls that wait for OK into the options.
    void TakeAtOk();

    QWidget* Control(const QString& name) const;
    // The check state of a check box or radio button (false for any other name).
    bool IsChecked(const QString& name) const;
    // The text of an edit or spin box.
    QString Text(const QString& name) const;
    // Sets a control the way the options' texts say it ("true"/"false", a number, a text).
    void SetControl(const QString& name, const QString& value);

signals:
    // The user clicked a check box or radio button, leaving it checked or not.
    void SwitchClicked(const QString& name, bool checked);
    // A check box or radio button changed, by the user or by the program.
    void SwitchToggled(const QString& name, bool checked);

private:
    void Connect(const OptionControl& control, QWidget* widget);
    void WriteNow(const OptionControl& control, const QString& text);

    QWidget* root_;
    Options& options_;
    bool showing_ = false;
};

}  // namespace quorvane::gui
