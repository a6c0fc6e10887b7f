// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/MuLabelTicker.h"

#include <algorithm>
#include <cmath>

namespace quorvane::gui {

namespace {

constexpr double kLabelSpacing = 6;  // pixels

}  // namespace

void MuLabelTicker::SetLabels(QVector<QPair<double, QString>> labels) {
    std::stable_sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    labels_ = std::move(labels);
}

QVector<double> MuLabelTicker::createTickVector(double, const QCPRange& range) {
    const QFontMetrics metrics(axis_->tickLabelFont());
    if (axis_->tickLabelFont() != measuredFont_) {
        widths_.clear();
        measuredFont_ = axis_->tickLabelFont();
    }
    QVector<double> ticks;
    shown_.clear();
    double lastPixel = 0;
    double lastHalfWidth = 0;
    for (const auto& [time, label] : labels_) {
        if (!range.contains(time)) continue;
        const double pixel = axis_->coordToPixel(time);
        auto cached = widths_.constFind(label);  // a year of blocks has only a few distinct labels
        if (cached == widths_.constEnd()) cached = widths_.insert(label, metrics.horizontalAdvance(label));
        const double halfWidth = *cached / 2.0;
        if (!ticks.isEmpty() && std::abs(pixel - lastPixel) < lastHalfWidth + halfWidth + kLabelSpacing) continue;
        ticks.append(time);
        shown_.append(label);
        lastPixel = pixel;
        lastHalfWidth = halfWidth;
    }
    return ticks;
}

QVector<QString> MuLabelTicker::createLabelVector(const QVector<double>& ticks, const QLocale&, QChar, int) {
    return ticks.size() == shown_.size() ? shown_ : QVector<QString>(ticks.size());
}

}  // namespace quorvane::gui
