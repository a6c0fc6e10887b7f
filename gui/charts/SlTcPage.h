#pragma once
// The "SL TC" page: an instrument choice and a chart with two point series, for the standard-lamp
// temperature analysis of the run's lamp tests (log intensity against temperature, and the fit).
#include <QVector>
#include <QPointF>
#include <QWidget>

class QComboBox;
class QCustomPlot;

namespace quorvane::gui {

class SlTcPage : public QWidget {
    Q_OBJECT
public:
    explicit SlTcPage(QWidget* parent = nullptr);

    // The instruments to choose from.
    void SetInstruments(const QStringList& instruments);
    // The two point series: the measured points and the fitted ones.
    void ShowPoints(const QVector<QPointF>& measured, const QVector<QPointF>& fitted);
    void Clear();

    QComboBox* Selection = nullptr;
    QCustomPlot* Chart = nullptr;
};

}  // namespace quorvane::gui
