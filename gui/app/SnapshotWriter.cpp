// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SnapshotWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTabWidget>
#include <QWidget>
#include <string_view>

#include "common/FileReplacement.h"
#include "common/FileWriteError.h"

namespace quorvane::gui {

namespace {

// zlib's fastest level: pictures of a year of files are written in a fraction of the time, a
// little larger.
constexpr int kPngQuality = 80;

// Writes the picture as PNG to path, replacing an earlier one whole. What went wrong, empty when
// written.
QString WritePicture(const QPixmap& picture, const QString& path) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG", kPngQuality)) return "cannot write " + path + ": the picture could not be made";
    try {
        ReplaceFile(QFile::encodeName(path).toStdString(), std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        return {};
    } catch (const FileWriteError& error) {
        return QString::fromLocal8Bit(error.what());
    }
}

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
    for (const Entry& entry : entries_) {
        QWidget* widget = entry.PreparePage ? entry.PreparePage() : nullptr;
        if (!widget) continue;
        // Layouts and queued replots settle before the picture is taken.
        widget->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QString path = QDir(directory).filePath(entry.Name + ".png");
        const QString problem = WritePicture(widget->grab(), path);
        if (problem.isEmpty())
            written.Files << path;
        else
            written.Failed << problem;
    }
    return written;
}

}  // namespace quorvane::gui
