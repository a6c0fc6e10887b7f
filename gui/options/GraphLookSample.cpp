// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/GraphLookSample.h"

#include <QPaintEvent>

#include "charts/ChartStyleMapping.h"
#include "charts/Graph.h"
#include "charts/GraphPlottable.h"

namespace quorvane::gui {

namespace {

// Each of the three sample rows is this tall. The minimum height and the size hint are both 3 * 26
// + 8 = 86 px: the three rows plus a margin.
constexpr int kRowHeight = 26;
// Spacing of the marker columns, the line samples and the swatches. Eight swatch columns give the
// 8 * 58 = 464 px width of the size hint.
constexpr int kColumnWidth = 58;
// The instrument number passed to PaletteColour for the marker and line rows, so those rows also
// change colour when the palette changes.
constexpr int kSampleInstrument = 185;

}  // namespace

GraphLookSample::GraphLookSample(QWidget* parent) : QWidget(parent) {
    setObjectName("GraphLookSample");
    setMinimumHeight(3 * kRowHeight + 8);
}

// Wide enough for the eight palette swatches of the last row.
QSize GraphLookSample::sizeHint() const { return {8 * kColumnWidth, 3 * kRowHeight + 8}; }

// Only stores the settings; update() schedules a repaint, so paintEvent draws with them later
// rather than here.
void GraphLookSample::Show(int lineWidth, int markerSize, InstrumentPalette palette) {
    lineWidth_ = lineWidth;
    markerSize_ = markerSize;
    palette_ = palette;
    update();
}

void GraphLookSample::paintEvent(QPaintEvent*) {
    QCPPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const QFontMetrics metrics(font());
    const QColor sample = ColourOf(PaletteColour(palette_, kSampleInstrument));

    // The kinds: one marker each.
    for (int kind = 0; kind < kGraphKindCount; ++kind) {
        // Columns step by 58 px from x = 12, so kind 2 sits at x = 128. Every marker of this row
        // is centred at y = 26 / 2 + 4 = 17.
        const QPointF at(12 + kind * kColumnWidth, kRowHeight / 2.0 + 4);
        DrawMarker(&painter, ShapeOf(KindMarker(kind)), markerSize_, sample, true, at);
        painter.setPen(Qt::black);
        // The caption starts half a marker plus 5 px right of the marker centre. Half the ascent
        // below the centre line puts the text visually level with the marker.
        painter.drawText(QPointF(at.x() + markerSize_ / 2.0 + 5, at.y() + metrics.ascent() / 2.0 - 1),
                         GraphKindText(kind));
    }

    // New and old values of one instrument.
    const double y = kRowHeight * 1.5 + 4;
    // Index 0 is the new look and index 1 the old one, and names must keep the same order.
    const ValueLook looks[] = {kNewValuesLook, kOldValuesLook};
    const char* names[] = {"new", "old"};
    for (int i = 0; i < 2; ++i) {
        // For "new" the segment runs from 12 to 12 + 116 - 36 = 92; for "old" it runs from 186 to
        // 266, leaving room for the caption after each.
        const double left = 12 + i * 3 * kColumnWidth;
        const double right = left + 2 * kColumnWidth - 36;
        QPen pen(sample, lineWidth_, PenStyleOf(looks[i].Pen));
        // A flat cap ends the line exactly at left and right, under the end markers, instead of
        // reaching half a line width past them.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(left, y), QPointF(right, y));
        // Three markers, at both ends and the middle, all use the Ds kind's shape. Only the fill
        // tells the new look from the old one.
        for (double x : {left, (left + right) / 2, right})
            DrawMarker(&painter, ShapeOf(KindMarker(kDsGraph)), markerSize_, sample, looks[i].Filled, QPointF(x, y));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(right + markerSize_ / 2.0 + 6, y + metrics.ascent() / 2.0 - 1), names[i]);
    }

    // The palette by the remainder of the instrument number.
    const double swatches = kRowHeight * 2 + 8;
    // The swatch row starts at y = 26 * 2 + 8 = 60. Each swatch is 18 px wide and 26 - 10 = 16 px
    // high, and is labelled with the remainder whose colour it shows.
    for (int remainder = 0; remainder < 8; ++remainder) {
        const QRectF swatch(12 + remainder * kColumnWidth, swatches, 18, kRowHeight - 10);
        painter.setPen(Qt::darkGray);
        painter.setBrush(ColourOf(PaletteColour(palette_, remainder)));
        painter.drawRect(swatch);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(swatch.right() + 5, swatch.center().y() + metrics.ascent() / 2.0 - 1),
                         QString::number(remainder));
    }
}

}  // namespace quorvane::gui
