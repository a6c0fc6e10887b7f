// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/RecentDirsMenu.h"

#include <QAction>
#include <QMenu>
#include <cstdio>

#include "browser/BrowserPanel.h"
#include "options/SettingsFile.h"

namespace quorvane::gui {

// Rebuilding at construction means the menu already holds the disabled Clear entry before any
// settings are loaded.
RecentDirsMenu::RecentDirsMenu(QMenu* menu, BrowserPanel* browser, QObject* parent)
    : QObject(parent), menu_(menu), browser_(browser) {
    Rebuild();
}

void RecentDirsMenu::Load(SettingsFile& settings) {
    // The settings object is kept by address, so it must outlive this menu: every later change is
    // saved to it.
    settings_ = &settings;
    list_.Load(settings);
    Rebuild();
}

void RecentDirsMenu::Add(const QString& directory) {
    // When the list reports that nothing changed, the menu is neither rebuilt nor saved.
    if (!list_.Add(directory.toStdString())) return;
    Rebuild();
    Save();
}

void RecentDirsMenu::Clear() {
    if (list_.Empty()) return;
    list_.Clear();
    Rebuild();
    Save();
}

void RecentDirsMenu::RecentDirectoriesClick(const QString& directory) {
    // A directory the browser cannot enter is dropped from the list, and the shorter list is
    // saved.
    if (browser_->SetCurrentDirectory(directory)) return;
    list_.Remove(directory.toStdString());
    Rebuild();
    Save();
}

void RecentDirsMenu::Rebuild() {
    // clear() removes the old actions. Each new action captures its directory by value, so a later
    // change to the list does not alter what it opens.
    menu_->clear();
    const auto& entries = list_.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString directory = QString::fromStdString(entries[i]);
        QAction* action = menu_->addAction(QString::fromStdString(RecentDirectories::MenuText(i, entries[i])));
        action->setData(directory);
        connect(action, &QAction::triggered, this, [this, directory] { RecentDirectoriesClick(directory); });
    }
    // The separator appears only when there is at least one entry. On an empty list the Clear
    // entry stays but is disabled.
    if (!entries.empty()) menu_->addSeparator();
    clear_ = menu_->addAction("&Clear list");
    clear_->setObjectName("ClearRecentDirs");
    clear_->setEnabled(!entries.empty());
    connect(clear_, &QAction::triggered, this, &RecentDirsMenu::Clear);
}

void RecentDirsMenu::Save() {
    // Before Load, or when the settings file has no path, changes stay in memory. A failed save is
    // printed to stderr instead of thrown, so the menu keeps working.
    if (settings_ == nullptr || settings_->Path().empty()) return;
    // Only [RecentDirs] changes in the file on disk. A settings file that cannot be read completely
    // is not written over behind the user's back.
    try {
        list_.Save(*settings_);
    } catch (const SettingsError& e) {
        std::fprintf(stderr, "quorvane: %s\n", e.what());
    }
}

}  // namespace quorvane::gui
