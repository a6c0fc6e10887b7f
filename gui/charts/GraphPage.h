// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Graph" page of the main window: the check boxes and the ToPlot list that choose what is
// shown, the chart of every file processed since the last "Clear graph", and its interactions
// (axis limits, what a point is, deleting points, line widths, zooming and panning, Save BMP,
// Print). What is plotted and how the axes are laid out is the GraphPageModel's business; this
// page forwards the events and draws the model. During a processing run the chart is drawn at
// most every kRunRedrawMilliseconds (longer when a drawing takes long), whatever the number of
// files.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "charts/GraphPageModel.h"

class QCheckBox;
class QComboBox;
class QTimer;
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
    static constexpr int kRunRedrawMilliseconds = 100;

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
    // Draws the model: one queued replot, or at once behind the wait window for many files; while
    // a run is busy, once when the run redraw time has passed since the last drawing.
    void Redraw();
    // Whether a drawing waits for the run redraw time.
    bool RedrawPending() const;
    // The options the page's "Old", "New", "Ds", "Zs", "Fz" and "Fm" boxes follow and set (GraphOld
    // .. GraphFm), and the database of the instruments' own colours; either may be null.
    void UseOptions(Options* options, AllInstruments* database);
    // The options as the page shows them: the filter lamps, the "AOD" and "O3T" choices, what the
    // boxes show and how series are drawn (line width, marker size, palette).
    void ShowOptions(const Options& opt);
    // A run recalculates: "New" is shown.
    void ShowNewValues();
    // Whether the user changed what the "Old", "New", "Ds", "Zs", "Fz" or "Fm" box shows.
    bool ShownValuesChosen() const { return shownValuesChosen_; }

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
    void ColorNdfClick();
    void Avg4Click();
    void ResetViewClick();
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
    // The boxes' choice into the options, and the options' into the boxes; true when it changed.
    bool StoreShownValues();
    bool TakeShownValues(const Options& opt);
    void SetCurrentLineWidth(int width);
    void RedrawNow();
    // What a point of the chart is, or a comment's text; empty when the plottable draws none.
    QString PointText(const QCPAbstractPlottable* plottable, int index) const;
    void TimeViewChanged(double lower, double upper);
    void RegionZoomed(double timeLower, double timeUpper, bool ozone, double valueLower, double valueUpper);

    GraphPageModel model_;
    std::function<QString()> startDirectory_;
    std::function<bool()> busy_;
    std::function<void()> beginWait_;
    std::function<void()> endWait_;
    Options* options_ = nullptr;
    AllInstruments* database_ = nullptr;
    QTimer* runRedraw_ = nullptr;
    const LinesWithPoints* currentMember_ = nullptr;  // the line a right click chose
    const ChartSeries* currentLine_ = nullptr;
    QAction* narrow_ = nullptr;
    QAction* medium_ = nullptr;
    QAction* wide_ = nullptr;
    bool showingChoices_ = false;
    bool shownValuesChosen_ = false;
};

}  // namespace quorvane::gui
