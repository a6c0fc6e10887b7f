// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ResultsTablePage.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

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
    for (int c = 0; c < TableRow::kColumns; ++c)
        Browser->setItem(r, c, new QTableWidgetItem(QString::fromStdString(row.Cell[c])));
    WidenColumnsToCells(r);
}

// The columns keep their set widths, and grow where the screen font needs more for a cell of the
// new row (the rows before fitted already: a year of rows is not measured again for each file).
void ResultsTablePage::WidenColumnsToCells(int row) {
    const QFontMetrics metrics(Browser->font());
    const int margins = 2 * (Browser->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Browser) + 1) + 4;
    for (int c = 0; c < TableRow::kColumns; ++c) {
        const QTableWidgetItem* cell = Browser->item(row, c);
        if (cell == nullptr) continue;
        const int needed = metrics.horizontalAdvance(cell->text()) + margins;
        if (needed > Browser->columnWidth(c)) Browser->setColumnWidth(c, needed);
    }
}

void ResultsTablePage::ClearTableClick() {
    table_.Clear();
    Browser->setRowCount(1);
}

bool ResultsTablePage::ExportTo(const QString& path) const {
    return table_.AppendTo(path.toStdString());
}

// The table is appended to the chosen file, so choosing an existing one replaces nothing.
void ResultsTablePage::ExportTableClick() {
    const QString path = QFileDialog::getSaveFileName(this, "ExportTable", QString(), "Text files (*.txt);;All files (*)",
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty()) ExportTo(path);
}

}  // namespace quorvane::gui
