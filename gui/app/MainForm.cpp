// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>

#include "app/MessagesPage.h"
#include "app/ResultsTablePage.h"
#include "app/StatusPanelBar.h"
#include "charts/GraphChart.h"
#include "charts/GraphPage.h"
#include "charts/NdfPage.h"
#include "charts/SlTcPage.h"
#include "pages/LangleyPage.h"
#include "pages/SunScanPage.h"
#include "app/StatusPanels.h"
#include "app/WindowPlacement.h"
#include "browser/BrowserPanel.h"
#include "browser/RecentDirsMenu.h"
#include "help/AboutBox.h"
#include "help/HelpWindow.h"
#include "options/Options.h"
#include "options/SettingsPaths.h"

namespace quorvane::gui {

namespace {

// The window's title.
constexpr const char* kCaption = "B-files processing software";

// A page holding nothing yet, with the name the rest of the window uses for it.
QWidget* EmptyPage(const char* name) {
    // Created without a parent; adding it as a tab gives the tab widget ownership.
    auto* page = new QWidget;
    page->setObjectName(name);
    return page;
}

// In a narrow window the tabs keep their whole names and the bar scrolls, rather than the names
// shrinking to a letter and an ellipsis.
void KeepTabTextsWhole(QTabWidget& tabs) {
    tabs.setElideMode(Qt::ElideNone);
    tabs.setUsesScrollButtons(true);
}

}  // namespace

MainForm::MainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle(kCaption);
    setMinimumSize(620, 417);
    // Wide enough for the graph page's two rows of choices and the ND lamps beside the browser.
    resize(WindowPlacement::kFirstWidth, WindowPlacement::kFirstHeight);

    // The building order matters: the left column creates Clear, which BuildGraphPage connects;
    // TablePage exists before BuildMessagesPage connects to it; Charts exists before the Langley
    // and NDF connections. The status bar comes last, so the lambdas that write to it check for
    // null.
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    Splitter = new QSplitter(Qt::Horizontal, central);
    Splitter->setObjectName("Splitter");
    // Neither the browser column nor the pages can be dragged down to nothing.
    Splitter->setChildrenCollapsible(false);
    layout->addWidget(Splitter);
    Splitter->addWidget(BuildLeftColumn());

    PageControl1 = new QTabWidget(Splitter);
    PageControl1->setObjectName("PageControl1");
    KeepTabTextsWhole(*PageControl1);
    TablePage = new ResultsTablePage(PageControl1);
    // TabSheet1 is a second name for the same table page, as ScSheet, LangleySheet and NdfSheet
    // are for their pages.
    TabSheet1 = TablePage;
    PageControl1->addTab(TablePage, "Table");
    PageControl1->addTab(BuildGraphPage(), "Graph");
    PageControl1->addTab(BuildMessagesPage(), "Messages");
    CalibrationPage = EmptyPage("CalibrationPage");
    PageControl1->addTab(CalibrationPage, "Calibration");
    SunScans = new gui::SunScanPage;
    ScSheet = SunScans;
    // Evaluated each time the page asks, so it follows the browser's current directory.
    SunScans->StartDirectory = [this] { return CurrentDirectory(); };
    PageControl1->addTab(ScSheet, "Sun Scan");
    Langley = new gui::LangleyPage;
    LangleySheet = Langley;
    // Clearing the graph also empties the Langley page; the NDF page likewise collects each file
    // the graph shows and is cleared with it.
    connect(Charts, &gui::GraphPage::Cleared, Langley, &gui::LangleyPage::Clear);
    PageControl1->addTab(LangleySheet, "Langley");
    Ndf = new gui::NdfPage;
    NdfSheet = Ndf;
    connect(Charts, &gui::GraphPage::FileShown, Ndf, &gui::NdfPage::AddFile);
    connect(Charts, &gui::GraphPage::Cleared, Ndf, &gui::NdfPage::Clear);
    PageControl1->addTab(NdfSheet, "NDF");
    PageControl1->addTab(BuildSlTcPage(), "SL TC");
    Splitter->addWidget(PageControl1);
    // A wider window widens the pages, not the browser.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    setCentralWidget(central);

    // The recent-directories menu takes the browser, which the left column has already created.
    BuildMenus();
    BuildStatusBar();

    // Start at the top left corner of the screen; a remembered placement comes with the options.
    move(0, 0);

    // Graph page and "Dirs" tab first; the Calibration, Sun Scan, Langley and SL TC tabs appear only
    // with their data, the NDF page is never shown.
    PageControl1->setCurrentWidget(GraphPage);
    // Hidden tabs stay in the tab widget and keep their indexes, so later code can show them
    // again.
    for (QWidget* hidden : {CalibrationPage, ScSheet, LangleySheet, NdfSheet, SlTcSheet})
        PageControl1->setTabVisible(PageControl1->indexOf(hidden), false);

    // The first entry of the graph's plot choice is selected at start.
    ToPlot->setCurrentIndex(0);

    // Entering the start directory runs DirectoryListBox1Change once.
    SetCurrentDirectory(QString::fromStdString(HomeDirectory()));
}

// The pages, menus and status bar are children of the window and are deleted with it.
MainForm::~MainForm() = default;

QWidget* MainForm::BuildLeftColumn() {
    auto* column = new QWidget;
    column->setObjectName("LeftColumn");
    LeftColumn = column;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    LeftBrowser = new BrowserPanel(column);
    KeepTabTextsWhole(*LeftBrowser->PageControl2);
    // With stretch 1 the browser takes the spare height; the two buttons keep their natural
    // height.
    layout->addWidget(LeftBrowser, 1);
    connect(LeftBrowser, &BrowserPanel::SelectionTextChanged, this, [this](const QString& text) {
        if (MainStatusBar != nullptr) MainStatusBar->SetSelectionText(text);
    });

    Process = new QPushButton("Process", column);
    Process->setObjectName("Process");
    layout->addWidget(Process);
    Clear = new QPushButton("Clear graph", column);
    Clear->setObjectName("Clear");
    layout->addWidget(Clear);
    // Clear graph gets its handler in BuildGraphPage, once the graph page exists.
    connect(Process, &QPushButton::clicked, this, &MainForm::ProcessClick);
    // Never narrower than the whole "Watch for changes in these b-files"; the splitter widens it.
    column->setMinimumWidth(std::max(200, column->minimumSizeHint().width()));
    return column;
}

QWidget* MainForm::BuildGraphPage() {
    Charts = new gui::GraphPage;
    GraphPage = Charts;
    // Graph and ToPlot point at the graph page's own widgets rather than copies.
    Graph = Charts->Graph;
    ToPlot = Charts->ToPlot;
    connect(Charts, &gui::GraphPage::MousePositionChanged, this, [this](const QString& text) {
        if (MainStatusBar != nullptr) MainStatusBar->SetMousePositionText(text);
    });
    connect(Clear, &QPushButton::clicked, Charts, &gui::GraphPage::ClearClick);
    return GraphPage;
}

// The Messages page is emptied with the table; its tally shows in the status bar.
QWidget* MainForm::BuildMessagesPage() {
    Messages = new gui::MessagesPage;
    MessagesSheet = Messages;
    connect(TablePage, &ResultsTablePage::Cleared, Messages, &gui::MessagesPage::Clear);
    connect(Messages, &gui::MessagesPage::TallyChanged, this, [this] {
        if (MainStatusBar == nullptr) return;
        // The tally is read from the page's whole message list each time it changes; its text and
        // worst severity go to the status bar.
        const MessageTally tally = Messages->Messages().Tally();
        MainStatusBar->SetTally(QString::fromStdString(tally.Text()), tally.Worst());
    });
    return MessagesSheet;
}

void MainForm::ShowMessagesPage() {
    PageControl1->setCurrentWidget(MessagesSheet);
}

QWidget* MainForm::BuildSlTcPage() {
    auto* page = new gui::SlTcPage;
    SlTc = page;
    SlTcSheet = page;
    // Aliases of the SL TC page's chart and selection box.
    SlTcChart = page->Chart;
    SlTcSelection = page->Selection;
    return page;
}

void MainForm::BuildMenus() {
    File1 = menuBar()->addMenu("&File");
    File1->setObjectName("File1");
    Dirs = File1->addMenu("Recent dirs");
    Dirs->setObjectName("Dirs");
    RecentDirectories = new RecentDirsMenu(Dirs, LeftBrowser, this);
    Exit1 = File1->addAction("E&xit");
    Exit1->setObjectName("Exit1");
    connect(Exit1, &QAction::triggered, this, &MainForm::Exit1Click);

    // Options is a plain action on the menu bar, with no submenu.
    Options1 = menuBar()->addAction("&Options");
    Options1->setObjectName("Options1");
    connect(Options1, &QAction::triggered, this, &MainForm::Options1Click);

    HelpMenu = menuBar()->addMenu("&Help");
    HelpMenu->setObjectName("HelpMenu");
    Help1 = HelpMenu->addAction("&Help");
    Help1->setObjectName("Help1");
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(Help1, &QAction::triggered, this, &MainForm::HelpButtonClick);
    About1 = HelpMenu->addAction("&About");
    About1->setObjectName("About1");
    connect(About1, &QAction::triggered, this, &MainForm::About1Click);
}

void MainForm::BuildStatusBar() {
    MainStatusBar = new StatusPanelBar(this);
    setStatusBar(MainStatusBar);
    connect(MainStatusBar, &StatusPanelBar::PanelDoubleClicked, this, &MainForm::MainStatusBarDblClick);
    connect(MainStatusBar, &StatusPanelBar::MessagesClicked, this, &MainForm::ShowMessagesPage);
}

// Less the room of the window's frame (title bar and borders), since the window's size is that of
// what lies inside it.
ScreenRect MainForm::AvailableScreenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the result is a default, empty area.
    if (screen == nullptr) return {};
    const QRect free = screen->availableGeometry();
    constexpr int kFrameWidth = 8;
    constexpr int kFrameHeight = 32;
    // A free area of 1920 by 1040 gives 1912 by 1008; the frame allowance is fixed, whatever the
    // platform's frame.
    return {free.left(), free.top(), free.width() - kFrameWidth, free.height() - kFrameHeight};
}

void MainForm::UseOptions(Options& options, const WindowPlacement& placement, const ScreenRect& available) {
    options_ = &options;
    // The placement picks the bounds, kept within the free area and no smaller than the window's
    // minimum size.
    const ScreenRect bounds = placement.StartBounds(options, available, minimumWidth(), minimumHeight());
    move(bounds.Left, bounds.Top);
    resize(bounds.Width, bounds.Height);
    // Maximised after the normal bounds are set, so restoring returns to them.
    if (placement.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
    const int column = std::max(placement.BrowserWidth, LeftColumn->minimumWidth());
    // A remembered width below the column's minimum is raised: width 1000, remembered 150, minimum
    // 230 give sizes 230 and 770; the pages get at least 1.
    Splitter->setSizes({column, std::max(1, bounds.Width - column)});
    SetCurrentDirectory(QString::fromStdString(placement.StartDirectory(options)));
    ShowOptions();
}

WindowPlacement MainForm::CurrentPlacement() const {
    WindowPlacement placement;
    // When maximised, normalGeometry gives the bounds the window returns to; otherwise the corner
    // comes from x() and y(), the frame's position, and the size from geometry, the inside.
    const QRect bounds = isMaximized() ? normalGeometry() : geometry();
    // The frame's corner, as move() takes it back.
    placement.Bounds = {isMaximized() ? bounds.left() : x(), isMaximized() ? bounds.top() : y(), bounds.width(),
                        bounds.height()};
    placement.Maximized = isMaximized();
    // value(0) gives 0 if the splitter reports no sizes.
    placement.BrowserWidth = Splitter->sizes().value(0);
    placement.Directory = CurrentDirectory().toStdString();
    return placement;
}

void MainForm::ShowOptions() {
    // Before UseOptions there are no options to show, so nothing changes.
    if (options_ == nullptr) return;
    MainStatusBar->ShowOptions(*options_);
    Charts->ShowOptions(*options_);
}

void MainForm::MainStatusBarDblClick(int panel) {
    // When Toggle reports no change, nothing is redrawn and no signal is sent.
    if (options_ == nullptr || !StatusPanels::Toggle(*options_, panel)) return;
    ShowOptions();
    emit OptionsToggled();
}

void MainForm::SetRunActive(bool active) {
    // The directory list is disabled along with the buttons so the directory cannot change during
    // a run.
    for (QWidget* control : {static_cast<QWidget*>(Process), static_cast<QWidget*>(Clear),
                             static_cast<QWidget*>(LeftBrowser->DirectoryListBox1)})
        control->setEnabled(!active);
    Options1->setEnabled(!active);
}

QString MainForm::CurrentDirectory() const {
    return LeftBrowser->CurrentDirectory();
}

void MainForm::SetCurrentDirectory(const QString& directory) {
    LeftBrowser->SetCurrentDirectory(directory);
}

void MainForm::ShowFiles(const QString& directory, const QStringList& fileNames) {
    LeftBrowser->SetCurrentDirectory(directory);
    LeftBrowser->SelectFiles(fileNames);
}

QStringList MainForm::SelectedFilePaths() const {
    return LeftBrowser->SelectedFilePaths();
}

void MainForm::HelpButtonClick() {
    // Created on first use with the main window as parent, then reused for later requests.
    if (Help == nullptr) Help = new HelpWindow(this);
    Help->ShowTopic();
}

void MainForm::About1Click() {
    ShowAboutBox(this);
}

void MainForm::Exit1Click() {
    close();
}

void MainForm::Options1Click() {
    emit OptionsRequested();
}

void MainForm::ProcessClick() {
    emit ProcessRequested();
}

void MainForm::closeEvent(QCloseEvent* event) {
    // An unset hook lets the window close; a hook returning false keeps it open.
    if (CloseRequested && !CloseRequested()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace quorvane::gui
