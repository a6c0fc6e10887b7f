// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/BFileChangeWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>
#include <algorithm>

namespace quorvane::gui {

// Both watcher signals go to Notified, which only restarts the single-shot burstEnd_ timer; the
// timer's timeout runs the actual check.
BFileChangeWatcher::BFileChangeWatcher(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), burstEnd_(new QTimer(this)) {
    burstEnd_->setSingleShot(true);
    connect(burstEnd_, &QTimer::timeout, this, &BFileChangeWatcher::DirChangeChangeNotify);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &BFileChangeWatcher::Notified);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &BFileChangeWatcher::Notified);
}

void BFileChangeWatcher::SetWatching(bool watching) {
    // Setting the state it already has does nothing, so the watch list is not rebuilt twice.
    if (watching == watching_) return;
    watching_ = watching;
    if (watching_) {
        Rewatch();
        // A delay of 0 runs the check on the next pass of the event loop, not inside this call.
        ScheduleCheck(0);
    } else {
        burstEnd_->stop();
        // The next notification after watching is turned back on starts a new burst.
        burstStart_.invalidate();
        const QStringList watched = WatchedPaths();
        if (!watched.isEmpty()) watcher_->removePaths(watched);
    }
}

void BFileChangeWatcher::SetProcessedFiles(const QStringList& paths) {
    paths_ = paths;
    if (!watching_) return;
    Rewatch();
    ScheduleCheck(0);
}

void BFileChangeWatcher::Forget() {
    statuses_.Forget();
    if (watching_) ScheduleCheck(0);
}

void BFileChangeWatcher::SetHeld(bool held) {
    held_ = held;
    // A check deferred while held runs once, when the hold ends; if none was deferred, releasing
    // schedules nothing.
    if (!held_ && checkPending_) {
        checkPending_ = false;
        ScheduleCheck(0);
    }
}

QStringList BFileChangeWatcher::WatchedPaths() const { return watcher_->files() + watcher_->directories(); }

void BFileChangeWatcher::Notified() {
    // Take a burst as one: check once the notifications have stopped for a quiet period, but do not let
    // a file that is written without pause put the check off for ever.
    if (!burstStart_.isValid()) burstStart_.start();
    // Example with a 1000 ms quiet period: a notification 4600 ms into a burst leaves 400 ms, so
    // the check comes in 400 ms; at 6000 ms the negative remainder is clamped to 0 and the check
    // runs at once. Each restart of the timer otherwise puts the check off by a full quiet period.
    const qint64 left = kLongestBurstMs - burstStart_.elapsed();
    ScheduleCheck(static_cast<int>(std::clamp<qint64>(left, 0, quietPeriodMs_)));
}

void BFileChangeWatcher::ScheduleCheck(int delayMs) { burstEnd_->start(delayMs); }

void BFileChangeWatcher::DirChangeChangeNotify() {
    // The check closes the burst, so the next notification starts timing from zero.
    burstStart_.invalidate();
    if (!watching_) return;
    // A check that comes while held, or while ReprocessRequested is still being handled, is only
    // recorded in checkPending_.
    if (held_ || requesting_) {
        checkPending_ = true;
        return;
    }
    Rewatch();  // a file replaced by a new one is watched again
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(paths_.size()));
    // encodeName gives each path in the file system's byte form for the core's statuses.
    for (const QString& path : paths_) paths.push_back(QFile::encodeName(path).toStdString());
    // Only a true result from the statuses leads to a reprocess request.
    if (!statuses_.DirChangeChangeNotify(paths)) return;

    requesting_ = true;
    emit ReprocessRequested();
    requesting_ = false;
    if (checkPending_) {
        checkPending_ = false;
        // A check deferred during the request runs one quiet period later rather than at once.
        ScheduleCheck(quietPeriodMs_);
    }
}

void BFileChangeWatcher::Rewatch() {
    // A QSet adds a directory holding many processed files only once. A file that does not exist
    // is left out, but its directory can still be watched.
    QSet<QString> wanted;
    for (const QString& path : paths_) {
        const QFileInfo file(path);
        if (file.exists()) wanted.insert(file.absoluteFilePath());
        if (file.absoluteDir().exists()) wanted.insert(file.absolutePath());
    }
    QStringList stale;
    for (const QString& watched : WatchedPaths())
        if (!wanted.contains(watched)) stale << watched;
    if (!stale.isEmpty()) watcher_->removePaths(stale);
    QStringList missing;
    const QStringList watched = WatchedPaths();
    // Only wanted paths not yet watched are added, so the watcher is never given a path twice.
    for (const QString& path : wanted)
        if (!watched.contains(path)) missing << path;
    if (!missing.isEmpty()) watcher_->addPaths(missing);
}

}  // namespace quorvane::gui
