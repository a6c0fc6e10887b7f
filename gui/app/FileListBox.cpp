/*
 * Shows the files of one directory whose names match a mask of ';'-separated patterns, and
 * re-reads the directory each time the directory or the mask is set. Update clears the list,
 * refills it only when a directory is set, and emits Changed in either case.
 */
#include "app/FileListBox.h"

#include <QDir>

namespace quorvane::gui {

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list keeps the case-insensitive name order that QDir hands back.
    setSortingEnabled(false);
}

void FileListBox::SetDirectory(const QString& directory) {
    directory_ = directory;
    Update();
}

void FileListBox::SetMask(const QString& mask) {
    mask_ = mask;
    Update();
}

void FileListBox::Update() {
    clear();
    if (!directory_.isEmpty()) {
        QStringList patterns = mask_.split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        // An empty mask lists every file.
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        QDir dir(directory_);
        dir.setNameFilters(patterns);
        dir.setFilter(QDir::Files | QDir::Hidden);  // QDir matches name filters without regard to case
        dir.setSorting(QDir::Name | QDir::IgnoreCase);
        addItems(dir.entryList());
    }
    emit Changed();
}

QStringList FileListBox::SelectedFileNames() const {
    QStringList names;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected()) names << item(i)->text();
    return names;
}

}  // namespace quorvane::gui
