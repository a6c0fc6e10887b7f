// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/DirectoryIconProvider.h"

#include <QFileInfo>

namespace quorvane::gui {

// Both icons are taken from the base provider once, at construction, so every later lookup returns
// a stored icon.
DirectoryIconProvider::DirectoryIconProvider()
    : folder_(QFileIconProvider::icon(QFileIconProvider::Folder)),
      drive_(QFileIconProvider::icon(QFileIconProvider::Drive)) {}

QIcon DirectoryIconProvider::icon(IconType type) const {
    if (type == QFileIconProvider::Drive) return drive_;
    return folder_;
}

QIcon DirectoryIconProvider::icon(const QFileInfo& info) const {
    // A root is tested before the directory test, so it gets the drive icon. A plain file gets an
    // empty icon.
    if (info.isRoot()) return drive_;
    return info.isDir() ? folder_ : QIcon();
}

// The type text depends only on whether the entry is a directory.
QString DirectoryIconProvider::type(const QFileInfo& info) const { return info.isDir() ? "Folder" : "File"; }

}  // namespace quorvane::gui
