#pragma once
// The main window: directory, instrument and day browser on the left, the result pages
// (table, graph, calibration, sun scan, SL TC) on the right, the status bar with the
// selection and the four evaluation switches, and the File, Options and Help menus.
#include <QMainWindow>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTabWidget;
class QTreeView;
class QCustomPlot;

namespace quorvane {
class Options;
class SettingsFile;
class UserInterface;
}  // namespace quorvane

namespace quorvane::gui {

class FileListBox;

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kStatusPanelCount = 6;
    static constexpr int kStatusPanelWidth = 115;

    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    // Takes the loaded options: applies the remembered placement and directory and shows the
    // options in the status bar. The options are saved from here at close when SaveOnExit is set.
    void UseOptions(Options& options, SettingsFile& settings, UserInterface& ui);
    // Status panels 1 to 4 from the options.
    void ShowOptions();

    // Status bar panels 0..5.
    QString StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const QString& text);

    // The directory shown by the directory list (and the file list).
    QString CurrentDirectory() const;
    void SetCurrentDirectory(const QString& directory);

    // The file filter box, from a filter text "caption|mask|caption|mask...".
    void SetFileFilter(const QString& filter);

    // Left column.
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QFileSystemModel* DirectoryModel = nullptr;
    QListWidget* InstrumentSelection = nullptr;
    QListWidget* DaySelection = nullptr;
    QComboBox* FileFilter = nullptr;
    FileListBox* Directory = nullptr;
    QPushButton* Process = nullptr;
    QPushButton* Clear = nullptr;
    QCheckBox* WatchForChanges = nullptr;

    // Right: the result pages.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QTableWidget* Browser = nullptr;
    QPushButton* ClearTable = nullptr;
    QPushButton* ExportTable = nullptr;
    QWidget* GraphPage = nullptr;
    QCustomPlot* Graph = nullptr;
    QComboBox* ToPlot = nullptr;
    QWidget* CalibrationPage = nullptr;
    QWidget* ScSheet = nullptr;
    QWidget* LangleySheet = nullptr;
    QWidget* NdfSheet = nullptr;
    QWidget* SlTcSheet = nullptr;
    QCustomPlot* SlTcChart = nullptr;
    QComboBox* SlTcSelection = nullptr;

    QStatusBar* MainStatusBar = nullptr;

    // Menus.
    QMenu* File1 = nullptr;
    QMenu* Dirs = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Options1 = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* Help1 = nullptr;
    QAction* About1 = nullptr;

signals:
    // "&Options" was chosen; the options dialog answers it.
    void OptionsRequested();

public slots:
    void HelpButtonClick();
    void About1Click();
    void Exit1Click();
    void Options1Click();
    void DirectoryListBox1Change();
    void FileFilterChange(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildLeftColumn();
    QWidget* BuildTablePage();
    QWidget* BuildGraphPage();
    QWidget* BuildSlTcPage();
    void BuildMenus();
    void BuildStatusBar();

    QLabel* statusPanels_[kStatusPanelCount] = {};
    bool followCurrentDirectory_ = false;
    Options* options_ = nullptr;
    SettingsFile* settings_ = nullptr;
    UserInterface* ui_ = nullptr;
};

}  // namespace quorvane::gui
