// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OutputPage.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "options/NamedControls.h"

namespace quorvane::gui {

// The question and the refusal message default to message boxes on this page; both are public
// members, so other code can replace them with no dialog at all.
OutputPage::OutputPage(QWidget* parent) : QWidget(parent) {
    setObjectName("OutputPage");
    AskToCreate = [this](const QString& directory) {
        return QMessageBox::question(this, "Output directory",
                                     "The directory " + directory + " does not exist. Create it?") == QMessageBox::Yes;
    };
    ShowRefusal = [this](const QString& text) { QMessageBox::warning(this, "Output directory", text); };
    auto* layout = new QGridLayout(this);
    auto* mode = new QVBoxLayout;
    QRadioButton* append = NamedRadioButton("Append", "Append results from all b-files", this);
    QRadioButton* createNew = NamedRadioButton("CreateNew", "Create new graph file for each b-file", this);
    Choice(append, createNew);
    mode->addWidget(append);
    mode->addWidget(createNew);
    layout->addLayout(mode, 0, 0);
    layout->addWidget(NamedCheckBox("SameOutputDirectory", "Save output files in the directory where the b-files are", this),
                      1, 0, 1, 2);
    layout->addWidget(BuildDirectory(), 2, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(BuildAverageFiles());
    right->addWidget(BuildKinds(), 1);
    layout->addLayout(right, 0, 1, 3, 1, Qt::AlignTop);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);
}

QWidget* OutputPage::BuildDirectory() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Output directory:", box));
    edit_ = NamedEdit("OutputDirectory", box);
    layout->addWidget(edit_);
    // Lists only directories, without "." and "..", starting from the file-system root so that any
    // directory can be reached in the tree.
    directories_ = new QFileSystemModel(this);
    directories_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    directories_->setRootPath(QDir::rootPath());
    tree_ = new QTreeView(box);
    tree_->setObjectName("OutputDir");
    tree_->setModel(directories_);
    // Keeps only the name column; the size, type and date columns of the model are hidden.
    for (int c = 1; c < directories_->columnCount(); ++c) tree_->hideColumn(c);
    tree_->setHeaderHidden(true);
    layout->addWidget(tree_, 1);
    // The edit follows the tree: each change of the current directory rewrites the edit's text.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { OutputDirChange(); });
    // editingFinished comes on Return or when the edit loses focus, so a typed directory is
    // checked both ways.
    connect(edit_, &QLineEdit::editingFinished, this, [this] { OutputDirectoryEdited(); });
    return box;
}

QWidget* OutputPage::BuildAverageFiles() {
    QGroupBox* group = NamedGroup("DailyAverageFiles", "Daily average files", this);
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(2);
    layout->addWidget(NamedCheckBox("SaveOzoneAvgFile", "Ozone", group), 0, 0);
    layout->addWidget(NamedCheckBox("ETCs", "ETCs", group), 0, 1);
    layout->addWidget(NamedCheckBox("SaveSlAvgFile", "Standard lamp", group), 1, 0);
    layout->addWidget(NamedCheckBox("CSV", "CSV", group), 1, 1);
    layout->addWidget(NamedCheckBox("SaveHgAvgFile", "Mercury lamp", group), 2, 0);
    return group;
}

QWidget* OutputPage::BuildKinds() {
    auto* kinds = new QTabWidget(this);
    kinds->setObjectName("OutputKinds");
    struct Kind {
        const char* tab;
        std::vector<std::pair<const char*, const char*>> switches;
    };
    const Kind pages[] = {
        {"ds", {{"SaveDsGraphFile", "Save direct sun"}, {"fz", "fz"}, {"LS", "LS"}, {"db", "db"}}},
        {"zs", {{"SaveZsGraphFile", "Save zenith sky"}}},
        {"sl", {{"SaveSLGraphFile", "Save standard lamp"}, {"sl_tc", "sl_tc"}}},
        {"hg", {{"SaveHGGraphFile", "Save mercury lamp"}}},
        {"log", {{"Logs", "Save logs"}}},
        {"dh", {{"DhSum", "Save DH summary"}}},
        {"co", {{"SaveCoGraphFile", "Save comments"}}},
        {"fm", {{"SaveFmGraphFile", "Save moon (fm)"}}},
    };
    for (const Kind& kind : pages) {
        auto* page = new QWidget(kinds);
        auto* layout = new QVBoxLayout(page);
        layout->setSpacing(2);
        for (const auto& [name, caption] : kind.switches) layout->addWidget(NamedCheckBox(name, caption, page));
        layout->addStretch(1);
        kinds->addTab(page, kind.tab);
    }
    return kinds;
}

// The tree's current directory comes first; the edit's text is used only while the tree has no
// current index.
QString OutputPage::OutputDirectory() const {
    const QModelIndex current = tree_->currentIndex();
    return current.isValid() ? directories_->filePath(current) : edit_->text();
}

void OutputPage::ShowOutputDirectory(const QString& directory) {
    // A path that is not an existing directory falls back to the home directory, and a relative
    // path is made absolute against the current directory.
    QModelIndex index = QFileInfo(directory).isDir() ? directories_->index(QDir(directory).absolutePath()) : QModelIndex();
    if (!index.isValid()) index = directories_->index(QDir::homePath());
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
    tree_->expand(index);
    // Copies the chosen directory into the edit, so the edit never keeps a path the tree did not
    // accept.
    OutputDirChange();
}

void OutputPage::OutputDirChange() {
    edit_->setText(OutputDirectory());
}

void OutputPage::OutputDirectoryEdited() {
    // Opening the question takes focus from the edit, which fires editingFinished again; asking_
    // is set around the question so that second call returns at once.
    if (asking_) return;  // the question took the focus away from the edit
    const QString typed = edit_->text().trimmed();
    // An empty text or the directory already shown needs nothing done.
    if (typed.isEmpty() || typed == OutputDirectory()) return;
    if (QFileInfo(typed).isDir()) {
        ShowOutputDirectory(typed);
        return;
    }
    asking_ = true;
    const bool create = AskToCreate(typed);
    asking_ = false;
    // mkpath creates the missing parents as well: "a/b/c" with none of them present creates all
    // three.
    if (create && QDir().mkpath(typed)) {
        ShowOutputDirectory(typed);
        return;
    }
    // Declining only restores the edit; the message appears only when creation was accepted and
    // failed.
    if (create) ShowRefusal("The directory " + typed + " could not be created.");
    OutputDirChange();  // the directory shown before stays
}

}  // namespace quorvane::gui
