// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The change watcher behind "Watch for changes in these b-files": while it is on, the processed B-files
// and their directories are watched; a burst of notifications (the instrument appends a record at a
// time) is taken as one, and then the processed files' sizes are compared (DirChangeChangeNotify). When
// one of them changed, it asks for all files to be processed again.
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include "browser/ProcessedFileStatuses.h"

class QFileSystemWatcher;
class QTimer;

namespace quorvane::gui {

class BFileChangeWatcher : public QObject {
    Q_OBJECT
public:
    // A burst ends after this long without a notification, or at the latest after kLongestBurstMs.
    static constexpr int kQuietPeriodMs = 1000;
    static constexpr int kLongestBurstMs = 5000;

    explicit BFileChangeWatcher(QObject* parent = nullptr);

    // On: the statuses are taken (or compared, when they were taken before) and watching starts.
    void SetWatching(bool watching);
    bool Watching() const { return watching_; }

    // The processed B-files by file number (paths[0] is file 1); given after every run. A newly
    // processed file is watched from its size at the next check.
    void SetProcessedFiles(const QStringList& paths);
    const QStringList& ProcessedFiles() const { return paths_; }

    // "Clear graph": the next check takes the statuses again instead of comparing.
    void Forget();

    // While held (a run is active) checks wait; they are made when the hold is released.
    void SetHeld(bool held);

    void SetQuietPeriod(int milliseconds) { quietPeriodMs_ = milliseconds; }

    // The files and directories being watched.
    QStringList WatchedPaths() const;

signals:
    // A processed file changed size: process every file again (ReprocessAll).
    void ReprocessRequested();

private slots:
    void Notified();
    void DirChangeChangeNotify();

private:
    void ScheduleCheck(int delayMs);
    void Rewatch();

    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* burstEnd_ = nullptr;
    QElapsedTimer burstStart_;
    ProcessedFileStatuses statuses_;
    QStringList paths_;
    int quietPeriodMs_ = kQuietPeriodMs;
    bool watching_ = false;
    bool held_ = false;
    bool checkPending_ = false;
    bool requesting_ = false;
};

}  // namespace quorvane::gui
