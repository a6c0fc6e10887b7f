// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Graph" page of the main window: the check boxes and the ToPlot list that choose what is
// shown, the chart of every file processed since the last "Clear graph", and its interactions
// (axis limits, point labels, deleting points, line widths, hover values, Save BMP, Print). What
// is plotted and how the axes are laid out is the GraphPageModel's business; this page forwards
// the events and draws the model.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "charts/GraphPageModel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QPrinter;
class QPushButton;
class QCPAxis;
class QCPAbstractPlottable;

namespace quorvane {
class AllInstruments;
class BFileContent;
class CrossSectionStore;
class Options;
}  // namespace quorvane

namespace quorvane::gui {

class AxisLimitsDialog;
class GraphChart;

class GraphPage : public QWidget {
    Q_OBJECT
public:
    explicit GraphPage(QWidget* parent = nullptr);

    GraphPageModel& Model() { return model_; }
    const GraphPageModel& Model() const { return model_; }

    // Shows a processed file (the graph-page step of processing); database may be null.
    void ShowFileResults(const BFileContent& file, const Options& opt, AllInstruments* database);
    // The directory the save dialog starts in.
    void SetStartDirectory(std::function<QString()> directory) { startDirectory_ = std::move(directory); }
    // The run's cross-section tables: AOD and O3T without the tables they need show a note saying
    // which are missing instead of values (GraphPageModel::Note).
    void SetCrossSections(std::shared_ptr<const CrossSectionStore> store) { model_.CrossSections = std::move(store); }
    // The note the chart shows now; empty when none.
    QString Note() const;
    // While this says the processing run is active, hovering shows nothing.
    void SetBusy(std::function<bool()> busy) { busy_ = std::move(busy); }
    // The wait window around redraws of many files: begin shows it, end hides it.
    void SetWaitWindow(std::function<void()> begin, std::function<void()> end) {
        beginWait_ = std::move(begin);
        endWait_ = std::move(end);
    }
    // Draws the model: one queued replot, or at once behind the wait window for many files.
    void Redraw();
    // The options as the page shows them: the filter lamps and the "AOD" and "O3T" choices.
    void ShowOptions(const Options& opt);

    // Writes the chart as a BMP or, by the name's extension, PNG file; false when it cannot.
    bool SaveChart(const QString& path);
    void PrintChart(QPrinter& printer);

    GraphChart* Graph = nullptr;
    QComboBox* ToPlot = nullptr;
    QCheckBox* Original = nullptr;
    QCheckBox* OldAvg = nullptr;
    QCheckBox* New = nullptr;
    QCheckBox* NewAvg = nullptr;
    QCheckBox* Ozone = nullptr;
    QCheckBox* Ds = nullptr;
    QCheckBox* Zs = nullptr;
    QCheckBox* Fz = nullptr;
    QCheckBox* Fm = nullptr;
    QCheckBox* Te = nullptr;
    QCheckBox* si = nullptr;
    QCheckBox* ColorNDF = nullptr;
    QCheckBox* avg4 = nullptr;
    QCheckBox* ShowLocalNoon = nullptr;
    QCheckBox* ShowMu = nullptr;
    // The filter lamps JvLED1..JvLED6 for ND filters 0..5.
    std::array<QLabel*, FilterIndicators::kCount> FilterLamps{};
    QPushButton* SaveToBMP = nullptr;
    QPushButton* Print = nullptr;
    QMenu* SeriesMenu = nullptr;
    AxisLimitsDialog* AxisLimits = nullptr;

signals:
    // The mouse position over the chart, for status panel 5.
    void MousePositionChanged(const QString& text);
    // "Clear graph" emptied the page; the run's files and collections are to be emptied too.
    void Cleared();
    // A processed file was shown, drawn in that colour.
    void FileShown(const quorvane::BFileContent& file, quorvane::ChartColour colour);

public slots:
    void DataSelectionClick();
    void ToPlotChange(int index);
    void ShowMuClick();
    void ShowLocalNoonClick();
    void ClearClick();
    void OldAvgClick();
    void NewAvgClick();
    void SaveToBMPClick();
    void PrintClick();
    void GraphClickAxis(QCPAxis* axis, QMouseEvent* event);
    void GraphClickSeries(QCPAbstractPlottable* plottable, int dataIndex, QMouseEvent* event);
    void GraphMouseMove(QMouseEvent* event);
    void SeriesMenuPopup();

private:
    QWidget* BuildControls();
    QWidget* BuildFilterLamps(QWidget* parent);
    void ShowFilterLamps();
    QCheckBox* AddBox(QWidget* parent, const char* name, const char* caption, bool checked);
    void TakeChoices();
    void ShowChoices();
    void SetCurrentLineWidth(int width);

    GraphPageModel model_;
    std::function<QString()> startDirectory_;
    std::function<bool()> busy_;
    std::function<void()> beginWait_;
    std::function<void()> endWait_;
    const ChartSeries* currentLine_ = nullptr;
    QAction* narrow_ = nullptr;
    QAction* medium_ = nullptr;
    QAction* wide_ = nullptr;
    bool showingChoices_ = false;
};

}  // namespace quorvane::gui
