// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Output": how result files are written, where (the output directory tree and its edit), the
// daily average files and the result files of each observation kind.
#include <QString>
#include <QWidget>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace quorvane::gui {

class OutputPage : public QWidget {
    Q_OBJECT
public:
    explicit OutputPage(QWidget* parent = nullptr);

    // The directory of the tree; the edit shows it.
    QString OutputDirectory() const;
    // Moves the tree to directory; when it does not exist, to the home directory.
    void ShowOutputDirectory(const QString& directory);

private:
    QWidget* BuildDirectory();
    QWidget* BuildAverageFiles();
    QWidget* BuildKinds();
    void OutputDirChange();
    void OutputDirectoryEdited();

    QFileSystemModel* directories_ = nullptr;
    QTreeView* tree_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

}  // namespace quorvane::gui
