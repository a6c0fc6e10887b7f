// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MessagesPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/DateTime.h"

namespace quorvane::gui {

namespace {

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

QIcon SeverityIcon(const QStyle* style, Severity level) {
    switch (level) {
        case Severity::Error:
            return style->standardIcon(QStyle::SP_MessageBoxCritical);
        case Severity::Warning:
            return style->standardIcon(QStyle::SP_MessageBoxWarning);
        case Severity::Note:
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    return {};
}

// One file by its name; several by their count and the first two names.
QString FilesCell(const MessageEntry& entry) {
    // Zero files takes this branch too, so the cell shows whatever FileNames gives for an empty
    // list.
    if (entry.Files.size() <= 1) return ToQt(FileNames(entry));
    return QString("%1 files: %2").arg(entry.Files.size()).arg(ToQt(FileNames(entry, 2)));
}

QString Joined(const std::vector<std::string>& texts, const char* separator) {
    QStringList list;
    for (const std::string& text : texts) list << ToQt(text);
    return list.join(separator);
}

QString MessageCell(const MessageEntry& entry) {
    const std::string what = WhatHappened(entry);
    // The reason is added after ": " only when there is one, e.g. "what" alone or "what: reason".
    return ToQt(entry.Reason.empty() ? what : what + ": " + entry.Reason);
}

// Every box starts checked, so all severities are shown until the user unticks one; the object
// name lets the box be found by name.
QCheckBox* FilterBox(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

}  // namespace

MessagesPage::MessagesPage(QWidget* parent) : QWidget(parent) {
    setObjectName("MessagesSheet");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto* filters = new QHBoxLayout;
    ShowErrors = FilterBox("ShowErrors", "Errors", this);
    ShowWarnings = FilterBox("ShowWarnings", "Warnings", this);
    ShowNotes = FilterBox("ShowNotes", "Notes", this);
    for (QCheckBox* box : {ShowErrors, ShowWarnings, ShowNotes}) {
        filters->addWidget(box);
        // Ticking or unticking a box redraws the list at once, not through ScheduleRefresh.
        connect(box, &QCheckBox::toggled, this, &MessagesPage::Refresh);
    }
    filters->addStretch(1);
    layout->addLayout(filters);

    List = new QTreeWidget(this);
    List->setObjectName("MessageList");
    List->setColumnCount(kColumns);
    List->setHeaderLabels({"Time", "File", "Severity", "Message"});
    List->setRootIsDecorated(false);
    List->setUniformRowHeights(true);
    List->setAlternatingRowColors(true);
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List->setWordWrap(false);
    List->header()->setStretchLastSection(true);
    // Widths come from sample texts in the list's font plus padding; the Severity column gets 40
    // extra so the icon fits beside the word.
    List->setColumnWidth(kTime, List->fontMetrics().horizontalAdvance("00:00:00") + 16);
    List->setColumnWidth(kFile,
                         List->fontMetrics().horizontalAdvance("12 files: B17019.033, B17119.033") + 16);
    List->setColumnWidth(kSeverity, List->fontMetrics().horizontalAdvance("warning") + 40);
    layout->addWidget(List, 1);

    auto* buttons = new QHBoxLayout;
    CopyMessages = new QPushButton("Copy", this);
    CopyMessages->setObjectName("CopyMessages");
    SaveMessages = new QPushButton("Save...", this);
    SaveMessages->setObjectName("SaveMessages");
    buttons->addWidget(CopyMessages);
    buttons->addWidget(SaveMessages);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(CopyMessages, &QPushButton::clicked, this, &MessagesPage::CopyClick);
    connect(SaveMessages, &QPushButton::clicked, this, &MessagesPage::SaveClick);
}

MessageList::Added MessagesPage::Add(const RunMessage& message) {
    // The message is stamped with the current time as hh:nn:ss; MessageList decides what Added
    // reports.
    const MessageList::Added added = messages_.Add(message, FormatDateTime("hh:nn:ss", Now()));
    // A burst of Adds during a run causes one redraw, not one per message.
    ScheduleRefresh();
    return added;
}

void MessagesPage::BeginRun() {
    messages_.BeginRun();
    ScheduleRefresh();
}

void MessagesPage::EndRun() {
    messages_.EndRun();
    // EndRun and Clear draw at once; Refresh resets refreshPending_, so a timer already queued
    // then does nothing.
    Refresh();
}

void MessagesPage::Clear() {
    messages_.Clear();
    Refresh();
}

SeverityFilter MessagesPage::Filter() const {
    return {ShowErrors->isChecked(), ShowWarnings->isChecked(), ShowNotes->isChecked()};
}

QString MessagesPage::ShownText() const {
    // Uses the current filter, unlike SaveTo, which writes every message.
    return ToQt(messages_.Lines(Filter()));
}

bool MessagesPage::SaveTo(const QString& path) const {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any earlier file as it was.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    const std::string text = messages_.Lines();
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

// Messages come one after another during a run: the list is drawn once the window gets to it.
void MessagesPage::ScheduleRefresh() {
    // At most one zero-delay timer is queued at a time.
    if (refreshPending_) return;
    refreshPending_ = true;
    // A zero-delay single shot runs once control returns to the event loop; with this page as
    // context it is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // A direct Refresh in the meantime has already drawn the list and cleared the flag.
        if (refreshPending_) Refresh();
    });
}

void MessagesPage::Refresh() {
    refreshPending_ = false;
    // The list is rebuilt whole on each call; the items are collected first and added in one call.
    List->clear();
    const std::vector<MessageEntry>& entries = messages_.Entries();
    QList<QTreeWidgetItem*> items;
    // Shown gives indices into Entries in display order, so row i of the list is entry shown[i];
    // CopyClick relies on this.
    for (const std::size_t index : messages_.Shown(Filter())) {
        const MessageEntry& entry = entries[index];
        auto* item = new QTreeWidgetItem;
        item->setText(kTime, ToQt(entry.Time));
        item->setText(kFile, FilesCell(entry));
        item->setToolTip(kFile, Joined(entry.Files, "\n"));
        item->setText(kSeverity, SeverityWord(entry.Level));
        item->setIcon(kSeverity, SeverityIcon(style(), entry.Level));
        item->setText(kMessage, MessageCell(entry));
        // The full text is split into tooltip lines at each "; ".
        item->setToolTip(kMessage, ToQt(EntryText(entry)).replace("; ", "\n"));
        if (entry.Level == Severity::Error)
            for (int c = 0; c < kColumns; ++c) item->setForeground(c, QColor(0xa0, 0x10, 0x10));
        items << item;
    }
    List->addTopLevelItems(items);
    // This is emitted on every redraw, whether or not the counts changed.
    emit TallyChanged();
}

void MessagesPage::CopyClick() {
    QStringList lines;
    // Shown is worked out again from the current filter; the size check keeps the index in range
    // when the list holds more rows than Shown returns.
    const std::vector<std::size_t> shown = messages_.Shown(Filter());
    for (int row = 0; row < List->topLevelItemCount(); ++row) {
        if (List->topLevelItem(row)->isSelected() && static_cast<std::size_t>(row) < shown.size())
            lines << ToQt(EntryLine(messages_.Entries()[shown[static_cast<std::size_t>(row)]]));
    }
    // Selected lines are joined with a trailing newline; with nothing selected, all shown lines
    // are copied.
    const QString text = lines.isEmpty() ? ShownText() : lines.join("\n") + "\n";
    QApplication::clipboard()->setText(text);
}

void MessagesPage::SaveClick() {
    const QString path = QFileDialog::getSaveFileName(this, "Save messages", "messages.txt",
                                                      "Text files (*.txt);;All files (*)");
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    QSaveFile file(path);
    const QByteArray text = ShownText().toUtf8();
    // The checks stop at the first failing step, so errorString describes that step; a short write
    // counts as a failure, and without a commit the existing file is untouched.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text) != text.size() ||
        !file.commit())
        QMessageBox::warning(this, "Warning!",
                             "The messages could not be saved to " + path + ": " + file.errorString());
}

}  // namespace quorvane::gui
