// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "SL TC" page: an instrument choice and a chart of the standard-lamp tests of the processed
// files, R5 (left axis) and R6 (right axis) against the instrument temperature with the line
// through each, and the new temperature coefficients the lamp records give in the title.
#include <QWidget>

#include "pages/SlTcPageModel.h"

class QComboBox;
class QCPTextElement;
class QCustomPlot;

namespace quorvane {
class FileTable;
}

namespace quorvane::gui {

class SeriesPlottable;

class SlTcPage : public QWidget {
    Q_OBJECT
public:
    explicit SlTcPage(QWidget* parent = nullptr);

    const SlTcPageModel& Model() const { return model_; }
    // Gathers the lamp tests of the processed files again and redraws; false when there are none.
    bool Refresh(const FileTable& files);
    void Clear();
    // SlTcSelectionChange: the instrument at index of the combo box.
    void SelectionChange(int index);

    QComboBox* Selection = nullptr;
    QCustomPlot* Chart = nullptr;

private:
    void Redraw();

    SlTcPageModel model_;
    bool showing_ = false;
    QCPTextElement* title_ = nullptr;
    SeriesPlottable* r5Line_ = nullptr;
    SeriesPlottable* r5_ = nullptr;
    SeriesPlottable* r6Line_ = nullptr;
    SeriesPlottable* r6_ = nullptr;
};

}  // namespace quorvane::gui
