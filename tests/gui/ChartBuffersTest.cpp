// SPDX-License-Identifier: GPL-3.0-or-later
// A chart on a page that is not shown holds no paint buffer, even when its page refreshes it, and
// is drawn whole as soon as its page is shown again.
#include <QImage>
#include <QTabWidget>
#include <QTest>
#include <qcustomplot.h>

#include "charts/PaintBuffers.h"

namespace {

// The paint buffers a chart holds now.
struct PaintBufferCount : QCustomPlot {
    static int Of(QCustomPlot& chart) { return static_cast<int>((chart.*&PaintBufferCount::mPaintBuffers).size()); }
};

int RedPixels(const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60) ++count;
        }
    return count;
}

}  // namespace

class ChartBuffersTest : public QObject {
    Q_OBJECT
private slots:
    void hiddenChartHoldsNoBufferAndIsDrawnWhenShownAgain();
};

void ChartBuffersTest::hiddenChartHoldsNoBufferAndIsDrawnWhenShownAgain() {
    QTabWidget tabs;
    tabs.resize(400, 300);
    auto* chart = new QCustomPlot;
    quorvane::gui::DrawInOnePaintBuffer(*chart);
    quorvane::gui::HoldPaintBuffersOnlyWhileShown(*chart);
    chart->addGraph()->setData({0, 1, 2}, {0, 1, 0});
    chart->graph(0)->setPen(QPen(Qt::red, 5));
    chart->rescaleAxes();
    tabs.addTab(chart, "chart");
    tabs.addTab(new QWidget, "other");
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    chart->replot();
    QCOMPARE(PaintBufferCount::Of(*chart), 1);
    QVERIFY(RedPixels(chart->grab().toImage()) > 0);

    tabs.setCurrentIndex(1);
    QCOMPARE(PaintBufferCount::Of(*chart), 0);
    chart->graph(0)->setData({0, 1, 2}, {1, 0, 1});  // the page refreshed while not shown
    chart->replot();
    QCOMPARE(PaintBufferCount::Of(*chart), 0);

    tabs.setCurrentIndex(0);
    QCOMPARE(PaintBufferCount::Of(*chart), 1);
    QVERIFY(RedPixels(chart->grab().toImage()) > 0);
}

QTEST_MAIN(ChartBuffersTest)
#include "ChartBuffersTest.moc"
