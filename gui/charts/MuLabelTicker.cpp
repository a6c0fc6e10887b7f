// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/MuLabelTicker.h"

#include <algorithm>
#include <numeric>

#include "charts/ChartSeries.h"
#include "charts/LabelThinning.h"

namespace quorvane::gui {

namespace {

// Each label's box is widened by this gap, half on each side, so that kept labels stay apart.
constexpr double kLabelSpacing = 6;  // pixels

}  // namespace

// Point indices are sorted by time; stable sorting keeps points with equal times in series order.
// The order is rebuilt only when the series' revision or count changes.
const std::vector<int>& MuLabelTicker::ByTime() {
    if (series_->Revision() != sortedRevision_ || static_cast<int>(byTime_.size()) != series_->Count()) {
        byTime_.resize(static_cast<std::size_t>(series_->Count()));
        std::iota(byTime_.begin(), byTime_.end(), 0);
        const auto& points = series_->Points();
        std::stable_sort(byTime_.begin(), byTime_.end(), [&points](int a, int b) {
            return points[static_cast<std::size_t>(a)].X < points[static_cast<std::size_t>(b)].X;
        });
        sortedRevision_ = series_->Revision();
    }
    return byTime_;
}

// The tick step is ignored. Ticks are the times of in-range points whose labels survive thinning,
// and shown_ is filled in the same order for createLabelVector. Cached label widths are dropped
// when the tick font changes.
QVector<double> MuLabelTicker::createTickVector(double, const QCPRange& range) {
    QVector<double> ticks;
    shown_.clear();
    if (series_ == nullptr || series_->Empty()) return ticks;
    const QFontMetrics metrics(axis_->tickLabelFont());
    if (axis_->tickLabelFont() != measuredFont_) {
        widths_.clear();
        measuredFont_ = axis_->tickLabelFont();
    }
    const auto& points = series_->Points();
    std::vector<int> inRange;
    std::vector<LabelBox> boxes;
    std::vector<QString> labels;
    for (int index : ByTime()) {
        const ChartPoint& point = points[static_cast<std::size_t>(index)];
        if (!range.contains(point.X)) continue;
        const QString label = QString::fromStdString(point.Label);
        auto cached = widths_.constFind(label);  // a year of blocks has only a few distinct labels
        if (cached == widths_.constEnd()) cached = widths_.insert(label, metrics.horizontalAdvance(label));
        const double pixel = axis_->coordToPixel(point.X);
        // For example, a 20-pixel label at pixel 100 gets a box from 87 that is 26 wide. All boxes
        // share row 0 with height 1, so only horizontal overlap counts.
        boxes.push_back({pixel - *cached / 2.0 - kLabelSpacing / 2, 0, *cached + kLabelSpacing, 1});
        inRange.push_back(index);
        labels.push_back(label);
    }
    // ThinLabels returns one flag per box, in the order the boxes were given.
    const std::vector<bool> written = ThinLabels(boxes);
    for (std::size_t i = 0; i < inRange.size(); ++i) {
        if (!written[i]) continue;
        ticks.append(points[static_cast<std::size_t>(inRange[i])].X);
        shown_.append(labels[i]);
    }
    return ticks;
}

// Labels are given only when their count matches the ticks; otherwise every tick gets an empty
// label.
QVector<QString> MuLabelTicker::createLabelVector(const QVector<double>& ticks, const QLocale&, QChar, int) {
    return ticks.size() == shown_.size() ? shown_ : QVector<QString>(ticks.size());
}

}  // namespace quorvane::gui
