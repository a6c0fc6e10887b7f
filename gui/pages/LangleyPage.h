// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Langley" page: for a processed file, the morning ("am") or afternoon ("pm") Langley
// regression of its direct-sun blocks as the ozone residual of each block against air mass,
// coloured by neutral-density filter, with the fitted line and the ozone of its intercept (meanO3).
#include <QWidget>

#include "pages/LangleyPageModel.h"

class QComboBox;
class QCPTextElement;
class QCustomPlot;
class QLabel;
class QRadioButton;

namespace quorvane::gui {

class SeriesPlottable;

class LangleyPage : public QWidget {
    Q_OBJECT
public:
    explicit LangleyPage(QWidget* parent = nullptr);

    const LangleyPageModel& Model() const { return model_; }
    // A pass of the Langley analysis; redraws.
    void ShowLangleyPass(const LangleyPagePass& pass);
    // A new Process command.
    void Clear();
    bool HasContent() const { return model_.HasContent(); }

    QComboBox* LangleyFile = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // "am"
    QRadioButton* RadioButton2 = nullptr;  // "pm"
    QLabel* meanO3 = nullptr;
    QCustomPlot* Chart3 = nullptr;

    void RadioButton1Click();
    void LangleyFileChange(int index);

private:
    void Redraw();

    LangleyPageModel model_;
    bool showing_ = false;
    QCPTextElement* title_ = nullptr;
    SeriesPlottable* line_ = nullptr;
    SeriesPlottable* points_ = nullptr;
};

}  // namespace quorvane::gui
