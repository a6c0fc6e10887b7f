// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SnapshotWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QWidget>

namespace quorvane::gui {

namespace {

// zlib's fastest level: pictures of a year of files are written in a fraction of the time, a
// little larger.
constexpr int kPngQuality = 80;

}  // namespace

void SnapshotWriter::Register(const QString& name, Prepare prepare) {
    for (Entry& entry : entries_) {
        if (entry.Name == name) {
            entry.PreparePage = std::move(prepare);
            return;
        }
    }
    entries_.push_back({name, std::move(prepare)});
}

void SnapshotWriter::RegisterTab(const QString& name, QTabWidget& tabs, QWidget& page, QWidget& window) {
    Register(name, [&tabs, &page, &window]() -> QWidget* {
        const int index = tabs.indexOf(&page);
        if (index < 0 || !tabs.isTabVisible(index)) return nullptr;
        tabs.setCurrentIndex(index);
        return &window;
    });
}

QStringList SnapshotWriter::Names() const {
    QStringList names;
    for (const Entry& entry : entries_) names << entry.Name;
    return names;
}

SnapshotWriter::Written SnapshotWriter::WriteAll(const QString& directory) const {
    Written written;
    QDir().mkpath(directory);
    for (const Entry& entry : entries_) {
        QWidget* widget = entry.PreparePage ? entry.PreparePage() : nullptr;
        if (!widget) continue;
        // Layouts and queued replots settle before the picture is taken.
        widget->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QString path = QDir(directory).filePath(entry.Name + ".png");
        if (widget->grab().save(path, "PNG", kPngQuality))
            written.Files << path;
        else
            written.Failed << path;
    }
    return written;
}

}  // namespace quorvane::gui
