// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ticks of a date-time axis (days since 30 December 1899) labelled through the program's date
// formatter, so the chart prints dates as the result files do. The step is the axis increment or
// the smallest round multiple of it whose labels do not crowd each other.
#include <QString>
#include <qcustomplot.h>
#include <string>

namespace quorvane::gui {

class DateTimeTicker : public QCPAxisTicker {
public:
    explicit DateTimeTicker(QCPAxis* axis) : axis_(axis) {}

    void SetPattern(const std::string& pattern) { pattern_ = pattern; }
    void SetIncrement(double days) { increment_ = days; }

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
    QCPAxis* axis_;
    std::string pattern_ = "hh";
    double increment_ = 1.0 / 24;
};

}  // namespace quorvane::gui
