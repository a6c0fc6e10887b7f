// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons for a tree of directories: the one folder icon for every directory, nothing for files, and
// no file type looked up, so a directory of a year of B-files is listed without asking the MIME
// database about each of them.
#include <QFileIconProvider>

namespace quorvane::gui {

class DirectoryIconProvider : public QFileIconProvider {
public:
    DirectoryIconProvider();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QIcon folder_;
    QIcon drive_;
};

}  // namespace quorvane::gui
