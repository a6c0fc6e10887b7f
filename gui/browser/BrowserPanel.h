// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser of the main window's left column: the directory tree ("Dirs"), the instrument ("###")
// and day ("JD") check lists, the file filter box, the file list of B-files and the "Watch for changes
// in these b-files" switch. What it lists and which mask applies come from the core's BFileBrowser;
// this panel draws that and forwards the user's clicks.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "browser/BFileBrowser.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTreeView;

namespace quorvane::gui {

class BFileChangeWatcher;
class DirectoryIconProvider;

class BrowserPanel : public QWidget {
    Q_OBJECT
public:
    explicit BrowserPanel(QWidget* parent = nullptr);
    ~BrowserPanel() override;

    // The directory whose files the file list shows.
    QString CurrentDirectory() const { return directory_; }
    // Enters directory (the tree follows); the directory shown is read again. Returns false, changing
    // nothing, when it is not a directory.
    bool SetCurrentDirectory(const QString& directory);
    // Reads the current directory again, keeping the check lists, the mask and the selected names.
    void Refresh();

    // The selected files, in list order: their names, or their full paths.
    QStringList SelectedFileNames() const;
    QStringList SelectedFilePaths() const;
    // Selects the listed files among names (nothing else); all of them for SelectAll.
    void SelectFiles(const QStringList& names);
    void SelectAll();

    const BFileBrowser& Model() const { return model_; }

    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QFileSystemModel* DirectoryModel = nullptr;
    QListWidget* InstrumentSelection = nullptr;
    QListWidget* DaySelection = nullptr;
    QComboBox* FileFilter = nullptr;
    QListWidget* Directory = nullptr;
    QCheckBox* WatchForChanges = nullptr;
    BFileChangeWatcher* DirChange = nullptr;

signals:
    // The text of the first status-bar panel ("No files selected", "1 file selected", "n files selected").
    void SelectionTextChanged(const QString& text);
    // Another directory was entered.
    void DirectoryEntered(const QString& directory);

public slots:
    void DirectoryListBox1Change();
    void InstrumentSelectionClickCheck(QListWidgetItem* item);
    void FileFilterChange(int index);
    void DirectoryClick();
    void WatchForChangesClick(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildDirectoryTab();
    QListWidget* BuildCheckListTab(QWidget*& tab, const char* tabName, const char* listName, const char* title);
    void ShowCheckLists();
    void ShowFilters();
    void ShowFiles();
    DirectoryListing ReadDirectory() const;

    BFileBrowser model_;
    std::unique_ptr<DirectoryIconProvider> directoryIcons_;  // outlives DirectoryModel
    QString directory_;
    bool followCurrentDirectory_ = false;
};

}  // namespace quorvane::gui
