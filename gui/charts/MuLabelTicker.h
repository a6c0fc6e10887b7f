// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The top axis of the graph: one label per plotted block, its air mass mu, standing above the
// block's time, read from the chart model's mu series. Labels that would cover one another are
// thinned, the earlier ones kept.
#include <QFont>
#include <QHash>
#include <QString>
#include <QVector>
#include <cstdint>
#include <vector>

#include <qcustomplot.h>

namespace quorvane {
class ChartSeries;
}

namespace quorvane::gui {

class MuLabelTicker : public QCPAxisTicker {
public:
    explicit MuLabelTicker(QCPAxis* axis) : axis_(axis) {}

    // The series whose points' labels are shown; null shows none. It must outlive its use here.
    void SetLabels(const ChartSeries* series) { series_ = series; }

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale, QChar formatChar,
                                       int precision) override;
    int getSubTickCount(double) override { return 0; }

private:
    // The indexes of the series' points by time, made again when the points changed.
    const std::vector<int>& ByTime();

    QCPAxis* axis_;
    const ChartSeries* series_ = nullptr;
    std::vector<int> byTime_;
    std::uint64_t sortedRevision_ = 0;
    QVector<QString> shown_;
    QHash<QString, int> widths_;  // label widths in pixels in measuredFont_
    QFont measuredFont_;
};

}  // namespace quorvane::gui
