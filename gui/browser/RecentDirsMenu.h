// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Recent dirs: the directories processed last ("&1" .. "&10", newest first) and an entry that
// clears the list. Choosing one enters it in the browser; one that no longer exists is removed. The
// list is kept in [RecentDirs] of the settings file and saved whenever it changes (only that section
// is written to the file then).
#include <QObject>
#include <QString>

#include "browser/RecentDirectories.h"

class QAction;
class QMenu;

namespace quorvane {
class SettingsFile;
}

namespace quorvane::gui {

class BrowserPanel;

class RecentDirsMenu : public QObject {
    Q_OBJECT
public:
    RecentDirsMenu(QMenu* menu, BrowserPanel* browser, QObject* parent = nullptr);

    // Loads the list from the settings file, which later changes are saved to.
    void Load(SettingsFile& settings);

    // The Process command records the directory it processes.
    void Add(const QString& directory);
    void Clear();

    const RecentDirectories& List() const { return list_; }
    QMenu* Menu() const { return menu_; }
    QAction* ClearAction() const { return clear_; }

public slots:
    // A recent directory was chosen: enter it, or drop it when it cannot be entered.
    void RecentDirectoriesClick(const QString& directory);

private:
    void Rebuild();
    void Save();

    QMenu* menu_;
    BrowserPanel* browser_;
    QAction* clear_ = nullptr;
    SettingsFile* settings_ = nullptr;
    RecentDirectories list_;
};

}  // namespace quorvane::gui
