// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/BrowserPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "browser/BFileChangeWatcher.h"
#include "browser/DirectoryIconProvider.h"

namespace quorvane::gui {

namespace {

// fromStdString reads the bytes as UTF-8.
QString ToQt(const std::string& text) { return QString::fromStdString(text); }

QWidget* NamedPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    return page;
}

QVBoxLayout* TightLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    return layout;
}

}  // namespace

// The filter box is filled by ShowFilters at the end, before any directory has been entered.
BrowserPanel::BrowserPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("BrowserPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName("PageControl2");
    PageControl2->addTab(BuildDirectoryTab(), "Dirs");
    // Each call stores its tab page in the member passed by reference and returns the list it
    // made.
    InstrumentSelection = BuildCheckListTab(TabSheet4, "TabSheet4", "InstrumentSelection", "###");
    DaySelection = BuildCheckListTab(TabSheet5, "TabSheet5", "DaySelection", "JD");
    // The Dirs tab is the page shown at start.
    PageControl2->setCurrentWidget(TabSheet3);
    // With stretch 3 here and 2 for the file list, the tabs get three fifths of the spare height.
    layout->addWidget(PageControl2, 3);

    FileFilter = new QComboBox(this);
    FileFilter->setObjectName("FileFilter");
    layout->addWidget(FileFilter);
    // activated is emitted only for a choice made by the user, so ShowFilters' own setCurrentIndex
    // does not reapply the mask.
    connect(FileFilter, &QComboBox::activated, this, &BrowserPanel::FileFilterChange);

    Directory = new QListWidget(this);
    Directory->setObjectName("Directory");
    Directory->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Directory->setWordWrap(true);  // the notice of a directory that cannot be read
    // The filter catches Ctrl+A for the file list (see eventFilter).
    Directory->installEventFilter(this);
    layout->addWidget(Directory, 2);
    // Each change of selection updates the status-bar text through DirectoryClick.
    connect(Directory, &QListWidget::itemSelectionChanged, this, &BrowserPanel::DirectoryClick);

    WatchForChanges = new QCheckBox("Watch for changes in these b-files", this);
    WatchForChanges->setObjectName("WatchForChanges");
    WatchForChanges->setToolTip("Process the files again when the instrument adds to them");
    layout->addWidget(WatchForChanges);
    DirChange = new BFileChangeWatcher(this);
    DirChange->setObjectName("DirChange");
    connect(WatchForChanges, &QCheckBox::toggled, this, &BrowserPanel::WatchForChangesClick);

    ShowFilters();
}

BrowserPanel::~BrowserPanel() {
    // The model goes before the icons it uses.
    delete DirectoryModel;
    DirectoryModel = nullptr;
}

QWidget* BrowserPanel::BuildDirectoryTab() {
    TabSheet3 = NamedPage("TabSheet3");
    DirectoryModel = new QFileSystemModel(this);
    // The tree shows directories only: their one icon, and no file types looked up for the
    // hundreds of B-files a directory holds.
    directoryIcons_ = std::make_unique<DirectoryIconProvider>();
    // The provider is held by directoryIcons_; the destructor deletes the model first so it never
    // uses a freed provider.
    DirectoryModel->setIconProvider(directoryIcons_.get());
    // Only directories and drives appear, without "." and "..": files never show in the tree.
    DirectoryModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    DirectoryModel->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(TabSheet3);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    DirectoryListBox1->setModel(DirectoryModel);
    // Only the name column stays; every other column the model has is hidden.
    for (int c = 1; c < DirectoryModel->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->setHeaderHidden(true);
    DirectoryListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    TightLayout(TabSheet3)->addWidget(DirectoryListBox1);

    // Every way the current row changes (click, keyboard, or setCurrentIndex in
    // SetCurrentDirectory) enters that directory through this handler.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An invalid index leaves the current directory unchanged.
                if (!current.isValid()) return;
                directory_ = DirectoryModel->filePath(current);
                DirectoryListBox1Change();
            });
    // Clicking the directory already shown reads it again (new files of the day appear).
    connect(DirectoryListBox1, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        // A click on the row that is already current does not emit currentChanged, so the re-read
        // is done here.
        if (DirectoryModel->filePath(index) == directory_) Refresh();
    });
    // The model reads and sorts directories in the background: keep a newly entered directory in view
    // while the directories above it arrive, until the user moves around the tree.
    auto keepCurrentInView = [this] {
        // Deferring the scroll to the next event-loop pass lets it run after the model's own
        // handling of the signal is done.
        if (followCurrentDirectory_)
            QTimer::singleShot(0, DirectoryListBox1,
                               [this] { DirectoryListBox1->scrollTo(DirectoryListBox1->currentIndex()); });
    };
    connect(DirectoryModel, &QFileSystemModel::directoryLoaded, this, keepCurrentInView);
    connect(DirectoryModel, &QFileSystemModel::layoutChanged, this, keepCurrentInView);
    // Pressing in the tree or using its scroll bar stops the following; SetCurrentDirectory turns
    // it on again.
    connect(DirectoryListBox1, &QTreeView::pressed, this, [this] { followCurrentDirectory_ = false; });
    connect(DirectoryListBox1->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { followCurrentDirectory_ = false; });
    return TabSheet3;
}

QListWidget* BrowserPanel::BuildCheckListTab(QWidget*& tab, const char* tabName, const char* listName,
                                             const char* title) {
    tab = NamedPage(tabName);
    auto* list = new QListWidget(tab);
    list->setObjectName(listName);
    TightLayout(tab)->addWidget(list);
    PageControl2->addTab(tab, title);
    // Both check lists share one slot, which tells them apart by the item's list.
    connect(list, &QListWidget::itemChanged, this, &BrowserPanel::InstrumentSelectionClickCheck);
    return list;
}

bool BrowserPanel::SetCurrentDirectory(const QString& directory) {
    // An empty path or a path that is not a directory returns before any state changes.
    if (directory.isEmpty() || !QFileInfo(directory).isDir()) return false;
    // A relative path becomes absolute so it can be compared with directory_ and looked up in the
    // model.
    const QString path = QDir(directory).absolutePath();
    if (path == directory_) {
        Refresh();  // files written since it was entered appear
        return true;
    }
    const QModelIndex index = DirectoryModel->index(path);
    followCurrentDirectory_ = true;
    // When the model has no row for the path yet, or the row is already current, currentChanged
    // will not fire, so the directory is entered here directly.
    if (!index.isValid() || index == DirectoryListBox1->currentIndex()) {
        directory_ = path;
        DirectoryListBox1Change();
        return true;
    }
    DirectoryListBox1->setCurrentIndex(index);  // enters it through currentChanged
    DirectoryListBox1->scrollTo(index);
    // Expanding the row shows its subdirectories.
    DirectoryListBox1->expand(index);
    return true;
}

DirectoryListing BrowserPanel::ReadDirectory() const {
    if (directory_.isEmpty()) return {};
    // encodeName turns the path into the file system's bytes for the core's ListDirectory.
    return ListDirectory(QFile::encodeName(directory_).toStdString());
}

void BrowserPanel::DirectoryListBox1Change() {
    // The check lists and filters are rebuilt from the new listing before the files, so the file
    // list shows the new state.
    model_.DirectoryListBox1Change(ReadDirectory());
    // ShowFiles keeps the selected names; clearing first stops a file with the same name in the
    // new directory from being selected.
    Directory->clearSelection();
    ShowCheckLists();
    ShowFilters();
    ShowFiles();
    // The signal comes last, when every list already shows the new directory.
    emit DirectoryEntered(directory_);
}

void BrowserPanel::Refresh() {
    model_.Reread(ReadDirectory());
    ShowFiles();
}

void BrowserPanel::InstrumentSelectionClickCheck(QListWidgetItem* item) {
    if (item == nullptr) return;
    // The row equals the entry's index, because ShowCheckLists adds one item per entry in order.
    const auto row = static_cast<std::size_t>(item->listWidget()->row(item));
    const bool checked = item->checkState() == Qt::Checked;
    // The directory is read again first, so files written since the last read are included.
    model_.Reread(ReadDirectory());
    if (item->listWidget() == InstrumentSelection) model_.SetInstrumentChecked(row, checked);
    else model_.SetDayChecked(row, checked);
    ShowFiles();
}

void BrowserPanel::FileFilterChange(int index) {
    // An index of -1 means no item and is ignored.
    if (index < 0) return;
    model_.Reread(ReadDirectory());
    // The index matches the entry, because ShowFilters adds the entries in the model's order.
    model_.FileFilterChange(static_cast<std::size_t>(index));
    ShowFiles();
}

void BrowserPanel::DirectoryClick() {
    // The notice row has no flags, so the user cannot select it and the count covers file rows
    // only.
    const auto selected = static_cast<std::size_t>(Directory->selectedItems().size());
    emit SelectionTextChanged(ToQt(BFileBrowser::SelectionText(selected)));
}

void BrowserPanel::WatchForChangesClick(bool checked) { DirChange->SetWatching(checked); }

void BrowserPanel::ShowCheckLists() {
    const auto fill = [](QListWidget* list, const std::vector<CheckEntry>& entries) {
        // Blocking signals stops setCheckState from emitting itemChanged, which would re-read the
        // directory and change the model for every item.
        const QSignalBlocker blocker(list);
        list->clear();
        for (const CheckEntry& entry : entries) {
            auto* item = new QListWidgetItem(ToQt(entry.Text), list);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(entry.Checked ? Qt::Checked : Qt::Unchecked);
        }
    };
    fill(InstrumentSelection, model_.Instruments());
    fill(DaySelection, model_.Days());
}

void BrowserPanel::ShowFilters() {
    const QSignalBlocker blocker(FileFilter);
    FileFilter->clear();
    for (const FilterEntry& entry : model_.Filters()) FileFilter->addItem(ToQt(entry.Caption), ToQt(entry.Mask));
    // A refill always resets the box to the first filter.
    if (FileFilter->count() > 0) FileFilter->setCurrentIndex(0);
}

void BrowserPanel::ShowFiles() {
    // Names are saved before the list is cleared, so the same files are selected again afterwards;
    // names that are no longer listed drop out.
    const QStringList selected = SelectedFileNames();
    {
        // With signals blocked, clearing and refilling emit no selection changes for each item;
        // the status text is updated once at the end.
        const QSignalBlocker blocker(Directory);
        Directory->clear();
        for (const std::string& name : model_.Files()) Directory->addItem(ToQt(name));
        // A directory that cannot be read says so where its files would be.
        if (!model_.FileListNotice().empty()) {
            auto* notice = new QListWidgetItem(ToQt(model_.FileListNotice()), Directory);
            // With no flags the notice can be neither selected nor used, and it is set apart in
            // italics.
            notice->setFlags(Qt::NoItemFlags);
            notice->setToolTip(ToQt(model_.FileListNotice()));
            QFont font = notice->font();
            font.setItalic(true);
            notice->setFont(font);
        }
    }
    SelectFiles(selected);
    DirectoryClick();
}

QStringList BrowserPanel::SelectedFileNames() const {
    QStringList names;
    for (int i = 0; i < Directory->count(); ++i)
        if (Directory->item(i)->isSelected()) names << Directory->item(i)->text();
    return names;
}

QStringList BrowserPanel::SelectedFilePaths() const {
    QStringList paths;
    const QDir directory(directory_);
    // Each name is joined to the current directory.
    for (const QString& name : SelectedFileNames()) paths << directory.filePath(name);
    return paths;
}

void BrowserPanel::SelectFiles(const QStringList& names) {
    // A set gives a quick lookup for each row; repeated names do no harm.
    const QSet<QString> wanted(names.begin(), names.end());
    {
        const QSignalBlocker blocker(Directory);
        for (int i = 0; i < Directory->count(); ++i)
            Directory->item(i)->setSelected(wanted.contains(Directory->item(i)->text()));
    }
    // The list is repainted so the new selection is drawn.
    Directory->viewport()->update();
    DirectoryClick();
}

void BrowserPanel::SelectAll() {
    // selectAll is not blocked, so itemSelectionChanged updates the status text.
    Directory->selectAll();
}

bool BrowserPanel::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+A in the file list selects every file.
    if (watched == Directory && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_A) {
            SelectAll();
            // Returning true consumes the key, so the list does not also handle it.
            return true;
        }
    }
    // Every other event goes on to the list as usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvane::gui
