// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "NDF" page: the ozone ETC found for each neutral-density filter of every file shown, against
// the filter number (the per-file filter analysis runs with the yearly "etc" file switched on).
#include <QWidget>

#include "charts/NdfChartModel.h"

class QCustomPlot;

namespace quorvane::gui {

class SeriesPlottable;

class NdfPage : public QWidget {
    Q_OBJECT
public:
    explicit NdfPage(QWidget* parent = nullptr);

    NdfChartModel& Model() { return model_; }
    void AddFile(const BFileContent& file, ChartColour colour);
    void Clear();

    QCustomPlot* Chart = nullptr;

private:
    void Redraw();

    NdfChartModel model_;
    SeriesPlottable* points_ = nullptr;
};

}  // namespace quorvane::gui
