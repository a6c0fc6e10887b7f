// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: directory, instrument and day browser on the left, the result pages
// (table, graph, messages, calibration, sun scan, SL TC) on the right, the status bar with the
// selection, the four evaluation switches and the tally of the run's messages, and the File,
// Options and Help menus.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QCustomPlot;

namespace quorvane {
class Options;
class WindowPlacement;
struct ScreenRect;
}  // namespace quorvane

namespace quorvane::gui {

class BrowserPanel;
class HelpWindow;
class RecentDirsMenu;
class StatusPanelBar;
class ResultsTablePage;
class GraphPage;
class NdfPage;
class SunScanPage;
class LangleyPage;
class MessagesPage;
class SlTcPage;

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    // Takes the loaded options: opens at the placement and on the directory they and the window's
    // remembered placement choose, fitted to the screen's free area (an empty one fits nothing), and
    // shows the options in the status bar.
    void UseOptions(Options& options, const WindowPlacement& placement, const ScreenRect& available);
    // The free area of the primary screen (without panels and docks) less the room of the window's
    // frame; empty without a screen.
    static ScreenRect AvailableScreenArea();
    // The window's bounds (as when not maximised), the browser column's width and the directory shown.
    WindowPlacement CurrentPlacement() const;
    // Status panels 1 to 4, the graph page's filter lamps and its AOD and O3T choices from the
    // options.
    void ShowOptions();

    // While a run is active, Process, Clear graph, Options and the directory tree are disabled.
    void SetRunActive(bool active);
    // Asked when the window is about to close; false keeps it open.
    std::function<bool()> CloseRequested;

    // The directory shown by the directory list (and the file list).
    QString CurrentDirectory() const;
    void SetCurrentDirectory(const QString& directory);

    // Shows directory in the browser with the named files selected.
    void ShowFiles(const QString& directory, const QStringList& fileNames);
    // The selected files of the file list, with their directory, in list order.
    QStringList SelectedFilePaths() const;

    // The browser column and the pages side by side; the column can be widened.
    QSplitter* Splitter = nullptr;
    // Left column: the B-file browser, then Process and Clear graph.
    QWidget* LeftColumn = nullptr;
    BrowserPanel* LeftBrowser = nullptr;
    QPushButton* Process = nullptr;
    QPushButton* Clear = nullptr;

    // Right: the result pages.
    QTabWidget* PageControl1 = nullptr;
    ResultsTablePage* TablePage = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* GraphPage = nullptr;
    gui::GraphPage* Charts = nullptr;  // the graph page's own class
    QCustomPlot* Graph = nullptr;
    QComboBox* ToPlot = nullptr;
    QWidget* MessagesSheet = nullptr;
    gui::MessagesPage* Messages = nullptr;  // the Messages page's own class
    QWidget* CalibrationPage = nullptr;
    QWidget* ScSheet = nullptr;
    gui::SunScanPage* SunScans = nullptr;  // the Sun Scan page's own class
    QWidget* LangleySheet = nullptr;
    gui::LangleyPage* Langley = nullptr;
    QWidget* NdfSheet = nullptr;
    gui::NdfPage* Ndf = nullptr;
    QWidget* SlTcSheet = nullptr;
    gui::SlTcPage* SlTc = nullptr;
    QCustomPlot* SlTcChart = nullptr;
    QComboBox* SlTcSelection = nullptr;

    StatusPanelBar* MainStatusBar = nullptr;

    // Menus.
    QMenu* File1 = nullptr;
    QMenu* Dirs = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Options1 = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* Help1 = nullptr;
    QAction* About1 = nullptr;
    RecentDirsMenu* RecentDirectories = nullptr;
    HelpWindow* Help = nullptr;  // created when first asked for

signals:
    // "&Options" was chosen; the options dialog answers it.
    void OptionsRequested();
    // The Process button was pressed.
    void ProcessRequested();
    // A double click on the status bar switched an option.
    void OptionsToggled();

public slots:
    void HelpButtonClick();
    void About1Click();
    void Exit1Click();
    void Options1Click();
    void ProcessClick();
    void MainStatusBarDblClick(int panel);
    // Brings the Messages page forward (a click on the status bar's tally, a run with failures).
    void ShowMessagesPage();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildLeftColumn();
    QWidget* BuildGraphPage();
    QWidget* BuildMessagesPage();
    QWidget* BuildSlTcPage();
    void BuildMenus();
    void BuildStatusBar();

    Options* options_ = nullptr;
};

}  // namespace quorvane::gui
