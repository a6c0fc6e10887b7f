// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the window's pages and dialogs for --snapshot: every page registers under a name
// with a step that puts it on screen and returns the widget to picture; writing saves each as
// DIR/<name>.png.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QTabWidget;
class QWidget;

namespace quorvane::gui {

class SnapshotWriter {
public:
    // Brings the page on screen (current tab, dialog page, chart replotted) and returns the widget
    // to picture; nullptr when the page is not shown at the moment (no picture then).
    using Prepare = std::function<QWidget*()>;

    // Registers a page; a second registration under the same name replaces the first.
    void Register(const QString& name, Prepare prepare);
    // A page of a tab widget, pictured within window: only while its tab is visible, made current.
    void RegisterTab(const QString& name, QTabWidget& tabs, QWidget& page, QWidget& window);
    QStringList Names() const;

    struct Written {
        QStringList Files;   // the pictures written, in registration order
        QStringList Failed;  // the pictures that could not be written, each "cannot write PATH: REASON"
    };
    // Writes DIR/<name>.png for every page shown (the directory must exist). Each picture replaces
    // the earlier one whole: one that cannot be written leaves the earlier picture as it was.
    Written WriteAll(const QString& directory) const;

private:
    struct Entry {
        QString Name;
        Prepare PreparePage;
    };
    std::vector<Entry> entries_;
};

}  // namespace quorvane::gui
