// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Axis limits": Custom, Auto and three presets for the vertical axis that was right-clicked, with
// the Min and Max edits. The rules live in AxisLimitsModel; Auto asks the page to arrange its
// axes and shows the new limits.
#include <QDialog>
#include <functional>

#include "charts/AxisLimitsModel.h"

class QLineEdit;
class QRadioButton;

namespace quorvane::gui {

class AxisLimitsDialog : public QDialog {
    Q_OBJECT
public:
    explicit AxisLimitsDialog(QWidget* parent = nullptr);

    AxisLimitsModel& Model() { return model_; }
    // Auto: arranges the axes and returns the edited axis's new limits.
    void SetAutoLimits(std::function<AxisRange()> autoLimits) { autoLimits_ = std::move(autoLimits); }
    // Shows the model's captions and edits; the edits go back to the model when the dialog closes.
    int exec() override;

    QRadioButton* Custom = nullptr;
    QRadioButton* Auto = nullptr;
    QRadioButton* Preset1 = nullptr;
    QRadioButton* Preset2 = nullptr;
    QRadioButton* Preset3 = nullptr;
    QLineEdit* Min = nullptr;
    QLineEdit* Max = nullptr;

public slots:
    void PresetClick(int index);
    void AutoClick();

private:
    void ShowEdits();

    AxisLimitsModel model_;
    std::function<AxisRange()> autoLimits_;
};

}  // namespace quorvane::gui
