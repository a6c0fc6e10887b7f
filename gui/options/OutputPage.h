// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Output": how result files are written, where (the output directory tree and its edit), the
// daily average files and the result files of each observation kind.
#include <QString>
#include <QWidget>
#include <functional>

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

    // A typed directory that does not exist: whether to create it (a question by default), and
    // the message when it is not taken.
    std::function<bool(const QString& directory)> AskToCreate;
    std::function<void(const QString& text)> ShowRefusal;

private:
    QWidget* BuildDirectory();
    QWidget* BuildAverageFiles();
    QWidget* BuildKinds();
    void OutputDirChange();
    void OutputDirectoryEdited();

    QFileSystemModel* directories_ = nullptr;
    QTreeView* tree_ = nullptr;
    QLineEdit* edit_ = nullptr;
    bool asking_ = false;  // a question about the typed directory is open
};

}  // namespace quorvane::gui
