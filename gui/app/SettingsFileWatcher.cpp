// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsFileWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace quorvane::gui {

SettingsFileWatcher::SettingsFileWatcher(const QString& settingsPath, QObject* parent)
    : QObject(parent), path_(QFileInfo(settingsPath).absoluteFilePath()) {
    watcher_ = new QFileSystemWatcher(this);
    quiet_ = new QTimer(this);
    // Each notification restarts this single-shot timer, so Changed fires 250 ms after the last
    // notification of a burst.
    quiet_->setSingleShot(true);
    quiet_->setInterval(kQuietPeriodMs);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Notified(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Notified(); });
    connect(quiet_, &QTimer::timeout, this, [this] {
        // The file is watched again before Changed, in case it was recreated during the quiet
        // period.
        Rewatch();
        emit Changed();
    });
    // If the file does not exist yet, only the folder is watched; a later folder notification adds
    // the file.
    Rewatch();
}

QStringList SettingsFileWatcher::WatchedPaths() const { return watcher_->files() + watcher_->directories(); }

void SettingsFileWatcher::Notified() {
    // A renamed-over file is no longer watched: watch the new one at once, so no save goes unseen.
    Rewatch();
    quiet_->start();
}

void SettingsFileWatcher::Rewatch() {
    const QFileInfo file(path_);
    const QString folder = file.absolutePath();
    // The contains checks keep a path from being added twice; a missing file is skipped until it
    // appears.
    if (file.exists() && !watcher_->files().contains(path_)) watcher_->addPath(path_);
    if (QFileInfo(folder).isDir() && !watcher_->directories().contains(folder)) watcher_->addPath(folder);
}

}  // namespace quorvane::gui
