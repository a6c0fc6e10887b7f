#include "app/MainForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "app/FileListBox.h"
#include "app/StatusPanelBar.h"
#include "app/ResultsTablePage.h"
#include "charts/GraphChart.h"
#include "charts/GraphPage.h"
#include "charts/NdfPage.h"
#include "charts/SlTcPage.h"
#include "common/Version.h"
#include "options/Options.h"
#include "app/StatusPanels.h"

namespace quorvane::gui {

namespace {

constexpr const char* kCaption = "B-files processing software";
constexpr const char* kStartFilter = "All b-files (b*.*)|b?????.*";

// The bundled manual: beside the sources when run from a build tree, else the installed copy.
QString ManualPath() {
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
#ifdef QUORVANE_SOURCE_DOCS_DIR
        QStringLiteral(QUORVANE_SOURCE_DOCS_DIR "/manual.html"),
#endif
        appDir + QStringLiteral("/../share/quorvane/manual.html"),
#ifdef QUORVANE_INSTALL_DATADIR
        QStringLiteral(QUORVANE_INSTALL_DATADIR "/manual.html"),
#endif
    };
    for (const QString& path : candidates)
        if (QFileInfo::exists(path)) return QFileInfo(path).absoluteFilePath();
    return {};
}

// A page holding nothing yet, with the name the rest of the window uses for it.
QWidget* EmptyPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    return page;
}

}  // namespace

MainForm::MainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle(kCaption);
    setMinimumSize(620, 417);
    resize(780, 540);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(BuildLeftColumn());

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName("PageControl1");
    TablePage = new ResultsTablePage(PageControl1);
    TabSheet1 = TablePage;
    PageControl1->addTab(TablePage, "Table");
    PageControl1->addTab(BuildGraphPage(), "Graph");
    CalibrationPage = EmptyPage("CalibrationPage");
    PageControl1->addTab(CalibrationPage, "Calibration");
    ScSheet = EmptyPage("ScSheet");
    PageControl1->addTab(ScSheet, "Sun Scan");
    LangleySheet = EmptyPage("LangleySheet");
    PageControl1->addTab(LangleySheet, "Langley");
    Ndf = new gui::NdfPage;
    NdfSheet = Ndf;
    connect(Charts, &gui::GraphPage::FileShown, Ndf, &gui::NdfPage::AddFile);
    connect(Charts, &gui::GraphPage::Cleared, Ndf, &gui::NdfPage::Clear);
    PageControl1->addTab(NdfSheet, "NDF");
    PageControl1->addTab(BuildSlTcPage(), "SL TC");
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);

    BuildMenus();
    BuildStatusBar();

    // Start at the top left corner of the screen; a remembered placement comes with the options.
    move(0, 0);

    // Graph page and "Dirs" tab first; the Calibration and Sun Scan tabs appear only with their data,
    // the Langley and NDF pages are never shown.
    PageControl1->setCurrentWidget(GraphPage);
    PageControl2->setCurrentWidget(TabSheet3);
    for (QWidget* hidden : {CalibrationPage, ScSheet, LangleySheet, NdfSheet})
        PageControl1->setTabVisible(PageControl1->indexOf(hidden), false);

    ToPlot->setCurrentIndex(0);

    // Entering the start directory runs DirectoryListBox1Change once.
    SetCurrentDirectory(QDir::currentPath());
}

MainForm::~MainForm() = default;

QWidget* MainForm::BuildLeftColumn() {
    auto* column = new QWidget;
    column->setObjectName("LeftColumn");
    column->setFixedWidth(170);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    PageControl2 = new QTabWidget(column);
    PageControl2->setObjectName("PageControl2");

    TabSheet3 = EmptyPage("TabSheet3");
    auto* dirsLayout = new QVBoxLayout(TabSheet3);
    dirsLayout->setContentsMargins(2, 2, 2, 2);
    DirectoryModel = new QFileSystemModel(this);
    DirectoryModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    DirectoryModel->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(TabSheet3);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    DirectoryListBox1->setModel(DirectoryModel);
    for (int c = 1; c < DirectoryModel->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->setHeaderHidden(true);
    DirectoryListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    dirsLayout->addWidget(DirectoryListBox1);
    PageControl2->addTab(TabSheet3, "Dirs");

    TabSheet4 = EmptyPage("TabSheet4");
    auto* instrumentLayout = new QVBoxLayout(TabSheet4);
    instrumentLayout->setContentsMargins(2, 2, 2, 2);
    InstrumentSelection = new QListWidget(TabSheet4);
    InstrumentSelection->setObjectName("InstrumentSelection");
    InstrumentSelection->setSortingEnabled(true);
    instrumentLayout->addWidget(InstrumentSelection);
    PageControl2->addTab(TabSheet4, "###");

    TabSheet5 = EmptyPage("TabSheet5");
    auto* dayLayout = new QVBoxLayout(TabSheet5);
    dayLayout->setContentsMargins(2, 2, 2, 2);
    DaySelection = new QListWidget(TabSheet5);
    DaySelection->setObjectName("DaySelection");
    dayLayout->addWidget(DaySelection);
    PageControl2->addTab(TabSheet5, "JD");
    layout->addWidget(PageControl2, 3);

    FileFilter = new QComboBox(column);
    FileFilter->setObjectName("FileFilter");
    layout->addWidget(FileFilter);

    Directory = new FileListBox(column);
    Directory->setObjectName("Directory");
    layout->addWidget(Directory, 2);

    Process = new QPushButton("Process", column);
    Process->setObjectName("Process");
    layout->addWidget(Process);
    Clear = new QPushButton("Clear graph", column);
    Clear->setObjectName("Clear");
    layout->addWidget(Clear);
    connect(Process, &QPushButton::clicked, this, &MainForm::ProcessClick);

    WatchForChanges = new QCheckBox("Watch for changes in these b-files", column);
    WatchForChanges->setObjectName("WatchForChanges");
    WatchForChanges->setVisible(false);

    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                Directory->SetDirectory(DirectoryModel->filePath(current));
                DirectoryListBox1Change();
            });
    // The model reads and sorts directories in the background: keep a newly entered directory in view
    // while the directories above it arrive, until the user moves around the tree.
    auto keepCurrentInView = [this] {
        if (followCurrentDirectory_)
            QTimer::singleShot(0, DirectoryListBox1, [this] {
                DirectoryListBox1->scrollTo(DirectoryListBox1->currentIndex());
            });
    };
    connect(DirectoryModel, &QFileSystemModel::directoryLoaded, this, keepCurrentInView);
    connect(DirectoryModel, &QFileSystemModel::layoutChanged, this, keepCurrentInView);
    connect(DirectoryListBox1, &QTreeView::pressed, this, [this] { followCurrentDirectory_ = false; });
    connect(DirectoryListBox1->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { followCurrentDirectory_ = false; });
    connect(FileFilter, &QComboBox::activated, this, &MainForm::FileFilterChange);
    SetFileFilter(kStartFilter);
    return column;
}

QWidget* MainForm::BuildGraphPage() {
    Charts = new gui::GraphPage;
    GraphPage = Charts;
    Graph = Charts->Graph;
    ToPlot = Charts->ToPlot;
    connect(Charts, &gui::GraphPage::MousePositionChanged, this, [this](const QString& text) {
        if (MainStatusBar != nullptr) MainStatusBar->SetMousePositionText(text);
    });
    connect(Clear, &QPushButton::clicked, Charts, &gui::GraphPage::ClearClick);
    return GraphPage;
}

QWidget* MainForm::BuildSlTcPage() {
    auto* page = new gui::SlTcPage;
    SlTcSheet = page;
    SlTcChart = page->Chart;
    SlTcSelection = page->Selection;
    return page;
}

void MainForm::BuildMenus() {
    File1 = menuBar()->addMenu("&File");
    File1->setObjectName("File1");
    Dirs = File1->addMenu("Recent dirs");
    Dirs->setObjectName("Dirs");
    Exit1 = File1->addAction("E&xit");
    Exit1->setObjectName("Exit1");
    connect(Exit1, &QAction::triggered, this, &MainForm::Exit1Click);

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
}

void MainForm::UseOptions(Options& options) {
    options_ = &options;
    if (options.RememberWinSize) {
        move(options.WinLeft, options.WinTop);
        resize(options.WinWidth, options.WinHeight);
    }
    if (options.RememberLastDir && !options.DirectoryShown.empty())
        SetCurrentDirectory(QString::fromStdString(options.DirectoryShown));
    ShowOptions();
}

void MainForm::ShowOptions() {
    if (options_ != nullptr) MainStatusBar->ShowOptions(*options_);
}

void MainForm::MainStatusBarDblClick(int panel) {
    if (options_ == nullptr || !StatusPanels::Toggle(*options_, panel)) return;
    ShowOptions();
    emit OptionsToggled();
}

void MainForm::SetRunActive(bool active) {
    for (QWidget* control : {static_cast<QWidget*>(Process), static_cast<QWidget*>(Clear),
                             static_cast<QWidget*>(DirectoryListBox1)})
        control->setEnabled(!active);
    Options1->setEnabled(!active);
}

QString MainForm::CurrentDirectory() const {
    return Directory->Directory();
}

void MainForm::SetCurrentDirectory(const QString& directory) {
    const QModelIndex index = DirectoryModel->index(QDir(directory).absolutePath());
    if (!index.isValid()) return;
    followCurrentDirectory_ = true;
    DirectoryListBox1->setCurrentIndex(index);  // re-reads the file list through currentChanged
    DirectoryListBox1->scrollTo(index);
    DirectoryListBox1->expand(index);
}

void MainForm::SetFileFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    FileFilter->clear();
    for (int i = 0; i + 1 < parts.size(); i += 2) FileFilter->addItem(parts[i], parts[i + 1]);
    if (FileFilter->count() > 0) FileFilter->setCurrentIndex(0);
}

void MainForm::ShowFiles(const QString& directory, const QStringList& fileNames) {
    SetCurrentDirectory(directory);
    Directory->clearSelection();
    for (int i = 0; i < Directory->count(); ++i) {
        QListWidgetItem* item = Directory->item(i);
        if (fileNames.contains(item->text())) item->setSelected(true);
    }
}

QStringList MainForm::SelectedFilePaths() const {
    const QDir directory(CurrentDirectory());
    QStringList paths;
    for (const QString& name : Directory->SelectedFileNames()) paths << directory.filePath(name);
    return paths;
}

void MainForm::FileFilterChange(int index) {
    if (index < 0) return;
    Directory->SetMask(FileFilter->itemData(index).toString());
}

void MainForm::DirectoryListBox1Change() {
    // Runs each time the file list has been re-read for a new directory.
}

void MainForm::HelpButtonClick() {
    const QString manual = ManualPath();
    if (manual.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(manual)))
        QMessageBox::warning(this, "Warning!", "The manual (manual.html) could not be opened.");
}

void MainForm::About1Click() {
    QMessageBox box(QMessageBox::Information, "Quorvane",
                    QStringLiteral("<b>Quorvane</b><br>Brewer data processing tool<br>Version %1")
                        .arg(QString::fromUtf8(ProgramVersion())),
                    QMessageBox::Ok, this);
    box.setObjectName("AboutDialog");
    box.exec();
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
    if (CloseRequested && !CloseRequested()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace quorvane::gui
