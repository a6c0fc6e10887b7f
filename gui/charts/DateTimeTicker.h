// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ticks of a date-time axis (days since 30 December 1899) as the chart model chooses them for the
// range shown and the axis's width, labelled through the program's date formatter, so the chart
// prints dates as the result files do and no two labels touch at any zoom.
#include <QString>
#include <qcustomplot.h>
#include <string>
#include <vector>

namespace quorvane::gui {

class DateTimeTicker : public QCPAxisTicker {
public:
    explicit DateTimeTicker(QCPAxis* axis) : axis_(axis) {}

    // The pattern of the last ticks made ("hh", "dd/mm/yy", ...).
    const std::string& Pattern() const { return pattern_; }
    // False when the axis has been laid out to another width since its ticks were chosen:
    // QCustomPlot makes the ticks before the layout, so a chart whose size changed lays out once
    // more.
    bool TicksFitWidth() const { return widthUsed_ < 0 || widthUsed_ == axis_->axisRect()->width(); }

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
    QCPAxis* axis_;
    std::string pattern_ = "hh";
    std::vector<double> ticks_;
    int widthUsed_ = -1;
};

}  // namespace quorvane::gui
