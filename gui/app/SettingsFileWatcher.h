// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watches the settings file for saves of other programs. A save replaces the file by renaming a new
// one over it, which ends a watch on the old file; so the folder is watched as well, and the file is
// watched again after each notification. A burst of notifications is taken as one. What a change
// means (another program's save, or this program's own) is decided by the core (SettingsReload).
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

namespace quorvane::gui {

class SettingsFileWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kQuietPeriodMs = 250;

    explicit SettingsFileWatcher(const QString& settingsPath, QObject* parent = nullptr);

    // The file and folder being watched.
    QStringList WatchedPaths() const;

signals:
    // The settings file or its folder changed (after a quiet period).
    void Changed();

private:
    void Notified();
    void Rewatch();

    QString path_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* quiet_ = nullptr;
};

}  // namespace quorvane::gui
