// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/DateTimeTicker.h"

#include <algorithm>
#include <cmath>

#include "charts/TimeAxis.h"
#include "common/DateTime.h"

namespace quorvane::gui {

namespace {

constexpr double kRoundingGuard = 1e-7;  // days: keeps 06:00 from printing as 05:59:59.999

}  // namespace

// Asks the chart model for ticks, measuring each candidate label in the axis font against the axis
// rect's current width. That width is recorded so that TicksFitWidth can detect a later layout to
// a different width. A width of 0, before the first layout, is passed as 1.
double DateTimeTicker::getTickStep(const QCPRange& range) {
    const QFontMetrics metrics(axis_->tickLabelFont());
    widthUsed_ = axis_->axisRect()->width();
    const double width = std::max(1, widthUsed_);
    const TimeTicks ticks = ChooseTimeTicks({range.lower, range.upper}, width, [&metrics](const std::string& text) {
        return double(metrics.horizontalAdvance(QString::fromStdString(text)));
    });
    // An empty pattern falls back to "hh", and a step that is not positive falls back to one hour
    // (1/24 day).
    pattern_ = ticks.Pattern.empty() ? "hh" : ticks.Pattern;
    ticks_ = ticks.Ticks;
    return ticks.Step > 0 ? ticks.Step : 1.0 / 24;
}

int DateTimeTicker::getSubTickCount(double tickStep) {
    // Hourly sub-ticks between ticks a few hours apart.
    const double hours = tickStep * 24;
    // For example, a step of 0.25 day is 6 hours and gives 5 hourly sub-ticks, while a 1-day step
    // (24 hours) gives none; the guard keeps exactly 2 and 12 hours inside the range despite
    // rounding.
    if (hours >= 2 - kRoundingGuard && hours <= 12 + kRoundingGuard) return int(std::lround(hours)) - 1;
    return 0;
}

QVector<double> DateTimeTicker::createTickVector(double, const QCPRange&) {
    // The ticks were already made in getTickStep, so both arguments are ignored here.
    return QVector<double>(ticks_.begin(), ticks_.end());
}

QString DateTimeTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    if (!IsValidDateTime(tick)) return {};
    // The guard moves each tick 1e-7 day (about 8.6 ms) forward, so a time stored a hair under a
    // whole second does not print as the second before.
    return QString::fromStdString(FormatDateTime(pattern_, tick + kRoundingGuard));
}

}  // namespace quorvane::gui
