// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ResultsTablePage.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "common/FileWriteError.h"

namespace quorvane::gui {

namespace {

constexpr int kColumnWidths[TableRow::kColumns] = {80, 139, 80, 138, 162, 400};

}  // namespace

ResultsTablePage::ResultsTablePage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheet1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    // The heading row is the grid's header; the first row below it stays empty.
    Browser = new QTableWidget(1, TableRow::kColumns, this);
    Browser->setObjectName("Browser");
    for (int c = 0; c < TableRow::kColumns; ++c) {
        Browser->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(TableRow::Heading()[c])));
        Browser->setColumnWidth(c, kColumnWidths[c]);
    }
    Browser->verticalHeader()->setVisible(false);
    Browser->verticalHeader()->setDefaultSectionSize(Browser->fontMetrics().height() + 8);
    Browser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Browser->setWordWrap(false);
    // The cells line up their numbers as the formats pad them.
    Browser->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(Browser, 1);

    auto* buttons = new QHBoxLayout;
    ClearTable = new QPushButton("Clear table", this);
    ClearTable->setObjectName("ClearTable");
    ExportTable = new QPushButton("ExportTable", this);
    ExportTable->setObjectName("ExportTable");
    buttons->addWidget(ClearTable);
    buttons->addWidget(ExportTable);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(ClearTable, &QPushButton::clicked, this, &ResultsTablePage::ClearTableClick);
    connect(ExportTable, &QPushButton::clicked, this, &ResultsTablePage::ExportTableClick);
}

void ResultsTablePage::AddTableRow(const TableRow& row) {
    table_.Add(row);
    const int r = Browser->rowCount();
    Browser->insertRow(r);
    for (int c = 0; c < TableRow::kColumns; ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(row.Cell[c]));
        if (row.FileFailed) {
            item->setForeground(QColor(0xa0, 0x10, 0x10));
            item->setBackground(QColor(0xfb, 0xe4, 0xe4));
        }
        Browser->setItem(r, c, item);
    }
    // The reason of a failed file reads across the cells of the values it has not.
    if (row.FileFailed) {
        Browser->setSpan(r, 1, 1, TableRow::kColumns - 1);
        Browser->item(r, 1)->setToolTip(QString::fromStdString(row.Cell[1]));
        return;
    }
    WidenColumnsToCells(row);
}

// The columns keep their set widths, and grow where the screen font needs more for a cell of the
// row (the row of a failed file spans its cells and widens nothing).
void ResultsTablePage::WidenColumnsToCells(const TableRow& row) {
    const QFontMetrics metrics(Browser->font());
    for (int c = 0; c < TableRow::kColumns; ++c) {
        const int needed = metrics.horizontalAdvance(QString::fromStdString(row.Cell[c])) + 12;
        if (needed > Browser->columnWidth(c)) Browser->setColumnWidth(c, needed);
    }
}

void ResultsTablePage::ClearTableClick() {
    table_.Clear();
    Browser->clearSpans();
    Browser->setRowCount(1);
    emit Cleared();
}

QString ResultsTablePage::ExportTo(const QString& path) const {
    try {
        table_.AppendTo(path.toStdString());
        return {};
    } catch (const FileWriteError& error) {
        return QString::fromStdString("The table could not be exported: " + std::string(error.what()));
    }
}

// The table is appended to the chosen file, so choosing an existing one replaces nothing.
void ResultsTablePage::ExportTableClick() {
    const QString path = QFileDialog::getSaveFileName(this, "ExportTable", QString(), "Text files (*.txt);;All files (*)",
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return;
    const QString problem = ExportTo(path);
    if (!problem.isEmpty()) QMessageBox::warning(this, "Warning!", problem);
}

}  // namespace quorvane::gui
