// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/DateTimeTicker.h"

#include <algorithm>

#include "common/DateTime.h"

namespace quorvane::gui {

namespace {

// Round steps in days: hours, days, weeks, months, years.
constexpr double kSteps[] = {1.0 / 24, 2.0 / 24, 3.0 / 24, 4.0 / 24, 6.0 / 24, 8.0 / 24, 12.0 / 24, 1, 2, 3, 5,
                             7,        14,       30.5,     61,       91.5,     182.5,    365.25,    730.5};
constexpr double kRoundingGuard = 1e-7;  // days: keeps 06:00 from printing as 05:59:59.999
constexpr int kLabelSpacing = 18;        // pixels between two labels at least

}  // namespace

double DateTimeTicker::getTickStep(const QCPRange& range) {
    const QFontMetrics metrics(axis_->tickLabelFont());
    const int labelWidth =
        metrics.horizontalAdvance(QString::fromStdString(FormatDateTime(pattern_, range.lower))) + kLabelSpacing;
    const int width = std::max(1, axis_->axisRect()->width());
    const double fitting = std::max(2, width / std::max(1, labelWidth));
    for (double step : kSteps)
        if (step >= increment_ - kRoundingGuard && range.size() / step <= fitting) return step;
    return cleanMantissa(range.size() / fitting);
}

int DateTimeTicker::getSubTickCount(double tickStep) {
    if (tickStep < 1 && tickStep * 24 >= 2 - kRoundingGuard) return int(tickStep * 24 + 0.5) - 1;  // hourly
    return 0;
}

QString DateTimeTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return QString::fromStdString(FormatDateTime(pattern_, tick + kRoundingGuard));
}

}  // namespace quorvane::gui
