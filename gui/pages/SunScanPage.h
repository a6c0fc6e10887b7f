// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Sun Scan" page: the instrument choice, the Hg window, "Remove ND0" and "Save avg file" above
// two charts. The upper chart (Chart1) shows one point per scan of the instrument with the line
// through the used ones; a click on a point shows that scan in the lower chart (Chart2), a right
// click takes it out of the line or puts it back. Every rule lives in the page model; the page
// draws what the model holds and hands it the user's actions.
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "pages/SunScanPageModel.h"

class QCheckBox;
class QComboBox;
class QCPTextElement;
class QCustomPlot;
class QMouseEvent;
class QPushButton;
class QSpinBox;
class QToolButton;
class QCPAbstractPlottable;

namespace quorvane {
class SunScanCollections;
}

namespace quorvane::gui {

class SeriesPlottable;

class SunScanPage : public QWidget {
    Q_OBJECT
public:
    explicit SunScanPage(QWidget* parent = nullptr);

    // The run's sun-scan collections, which the page shows from now on (and keeps alive).
    void Attach(std::shared_ptr<const SunScanCollections> scans);
    // The page's model; only once attached.
    const SunScanPageModel& Model() const { return *model_; }
    // The reader finished a file: lists the instruments again and redraws. False when no
    // instrument has scans (the tab is hidden then).
    bool Refresh();
    // Where the save dialogs start (the browser's directory).
    std::function<QString()> StartDirectory;

    // Controls, named as the rest of the window and the tests know them.
    QComboBox* ScInstrN = nullptr;
    QSpinBox* ScHg = nullptr;  // the Hg window in minutes with its up-down arrows
    QCheckBox* ZeroND = nullptr;
    QPushButton* SaveSc = nullptr;
    QToolButton* ScSaveBMP = nullptr;
    QToolButton* ScansSaveBMP = nullptr;
    QCustomPlot* Chart1 = nullptr;
    QCustomPlot* Chart2 = nullptr;

    // Actions as the controls give them (also for tests).
    void ScInstrNChange(int index);
    void ScHgUpDownChanging(int minutes);
    void ZeroNDClick(bool checked);
    void Chart1ClickSeries(int point, bool rightButton);
    // Writes the chosen instrument's scans to path; a message when it cannot.
    void SaveAverageFile(const QString& path);
    void SaveScClick();

private:
    void BuildControls();
    void BuildCharts();
    void Redraw();
    void DrawChart1();
    void DrawChart2();
    void Chart1Clicked(QCPAbstractPlottable* plottable, int dataIndex, QMouseEvent* event);
    void SaveChartAsBmp(QCustomPlot& chart);

    std::shared_ptr<const SunScanCollections> scans_;
    std::unique_ptr<SunScanPageModel> model_;
    bool showing_ = false;  // the controls are being set from the model

    QCPTextElement* chart1Title_ = nullptr;
    QCPTextElement* chart2Title_ = nullptr;
    SeriesPlottable* series5_ = nullptr;  // the scans
    SeriesPlottable* series6_ = nullptr;  // the line through them
    SeriesPlottable* series4_ = nullptr;  // one scan's records
    SeriesPlottable* series7_ = nullptr;  // its parabola
};

}  // namespace quorvane::gui
