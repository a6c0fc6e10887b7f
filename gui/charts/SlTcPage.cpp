#include "charts/SlTcPage.h"

#include <QComboBox>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace quorvane::gui {

SlTcPage::SlTcPage(QWidget* parent) : QWidget(parent) {
    setObjectName("SlTcSheet");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    Selection = new QComboBox(this);
    Selection->setObjectName("SlTcSelection");
    layout->addWidget(Selection, 0, Qt::AlignLeft);
    Chart = new QCustomPlot(this);
    Chart->setObjectName("SlTcChart");
    Chart->xAxis->setLabel("Temperature, C");
    const QColor colours[] = {Qt::blue, Qt::red};
    for (const QColor& colour : colours) {
        QCPGraph* points = Chart->addGraph();
        points->setLineStyle(QCPGraph::lsNone);
        points->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, colour, 5));
    }
    layout->addWidget(Chart, 1);
}

void SlTcPage::SetInstruments(const QStringList& instruments) {
    Selection->clear();
    Selection->addItems(instruments);
}

void SlTcPage::ShowPoints(const QVector<QPointF>& measured, const QVector<QPointF>& fitted) {
    const QVector<QPointF>* series[] = {&measured, &fitted};
    for (int i = 0; i < 2; ++i) {
        QVector<double> x, y;
        for (const QPointF& point : *series[i]) {
            x.append(point.x());
            y.append(point.y());
        }
        Chart->graph(i)->setData(x, y);
    }
    Chart->rescaleAxes();
    Chart->replot(QCustomPlot::rpQueuedReplot);
}

void SlTcPage::Clear() { ShowPoints({}, {}); }

}  // namespace quorvane::gui
