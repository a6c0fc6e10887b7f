// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/PointLabelLayer.h"

#include <QHash>
#include <algorithm>

#include "charts/ChartStyleMapping.h"
#include "charts/GraphPlottable.h"
#include "charts/LabelThinning.h"
#include "charts/LinesWithPoints.h"

namespace quorvane::gui {

namespace {

constexpr double kLabelGap = 3;  // pixels between a marker and its label
constexpr double kPadding = 2;   // pixels left and right of the text

// A label that may be written. It is kept at the same index as its entry in boxes, so ThinLabels'
// answer lines up with both vectors.
struct Candidate {
    QString Text;
    QRectF Box;
    QRect Clip;  // the axis rect the point is drawn in
    QColor Frame;
};

}  // namespace

PointLabelLayer::PointLabelLayer(QCustomPlot* plot, std::function<const std::vector<GraphPlottable*>&()> shown)
    : QCPLayerable(plot), shown_(std::move(shown)) {}

// Label frames and text are drawn without antialiasing.
void PointLabelLayer::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    applyAntialiasingHint(painter, false, QCP::aeOther);
}

// The layer clips to the whole viewport. Each label is then clipped to its own axis rect when it
// is drawn.
QRect PointLabelLayer::clipRect() const { return mParentPlot ? mParentPlot->viewport() : QRect(); }

void PointLabelLayer::draw(QCPPainter* painter) {
    // The counts start again on each drawing, so Written and LeftOut tell of the last drawing
    // only.
    written_ = 0;
    leftOut_ = 0;
    QFont font = mParentPlot->font();
    // The label font is one point smaller than the chart's font, but not under 6 points.
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
    const QFontMetricsF metrics(font);
    QHash<QString, double> widths;  // a year of tests has a few dozen distinct labels

    std::vector<Candidate> candidates;
    std::vector<LabelBox> boxes;
    // Series come in drawing order and their points in their own order. This is the order in which
    // ThinLabels decides which labels to keep.
    for (const GraphPlottable* plottable : shown_()) {
        const LinesWithPoints& member = plottable->Member();
        if (!member.MarksVisible || member.Labels == PointLabels::None) continue;
        const QRect clip = plottable->keyAxis()->axisRect()->rect();
        const auto& points = member.Points();
        for (int i = 0; i < member.Count(); ++i) {
            if (!plottable->Drawn(i)) continue;
            const PlotPoint& point = points[static_cast<std::size_t>(i)];
            const QPointF at = plottable->coordsToPixels(point.X, point.Y);
            // A point outside its axis rect, after rounding to whole pixels, gets no label.
            if (!clip.contains(at.toPoint())) continue;
            const QString text = QString::fromStdString(member.Label(i));
            if (text.trimmed().isEmpty()) continue;
            auto width = widths.constFind(text);
            // Each distinct text is measured once per drawing.
            if (width == widths.constEnd()) width = widths.insert(text, metrics.horizontalAdvance(text));
            QRectF box(0, 0, *width + 2 * kPadding, metrics.height());
            // The box is centred over the point, with its bottom kLabelGap pixels above the
            // marker's top. For a marker of 8 and text 14 high, the centre sits 4 + 3 + 7 = 14
            // pixels above the point.
            box.moveCenter(QPointF(at.x(), at.y() - member.MarkerSize / 2.0 - kLabelGap - box.height() / 2));
            candidates.push_back({text, box, clip, ColourOf(member.Colour)});
            boxes.push_back({box.left(), box.top(), box.width(), box.height()});
        }
    }
    const std::vector<bool> written = ThinLabels(boxes);
    painter->setFont(font);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!written[i]) {
            ++leftOut_;
            continue;
        }
        const Candidate& label = candidates[i];
        // save and restore keep one label's clip and pens from reaching the next label.
        painter->save();
        painter->setClipRect(label.Clip);
        painter->setPen(QPen(label.Frame, 0.8));
        painter->setBrush(QColor(255, 255, 225));
        painter->drawRect(label.Box);
        painter->setPen(Qt::black);
        painter->drawText(label.Box, Qt::AlignCenter, label.Text);
        painter->restore();
        ++written_;
    }
}

}  // namespace quorvane::gui
