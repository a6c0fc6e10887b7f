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

    // The heading row is the grid's header; the rows of the files follow right below it.
    Browser = new QTableWidget(0, TableRow::kColumns, this);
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
    const int r = static_cast<int>(table_.Add(row));
    Browser->insertRow(r);
    ShowRow(r, row);
}

void ResultsTablePage::BeginRenewal() {
    table_.BeginRenewal();
    renewing_ = true;
}

void ResultsTablePage::RenewTableRow(const TableRow& row) {
    const int r = static_cast<int>(table_.Renew(row));
    if (r == Browser->rowCount()) Browser->insertRow(r);
    // A failed file's row spans its cells, a processed file's does not.
    if (Browser->columnSpan(r, 1) > 1) Browser->setSpan(r, 1, 1, 1);
    ShowRow(r, row);
}

void ResultsTablePage::ShowRow(int r, const TableRow& row) {
    for (int c = 0; c < TableRow::kColumns; ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(row.Cell[c]));
        if (row.FileFailed) {
            item->setForeground(QColor(0xa0, 0x10, 0x10));
            item->setBackground(QColor(0xfb, 0xe4, 0xe4));
        }
        Browser->setItem(r, c, item);
    }
    // During a run the operator sees the row of the file just done.
    Browser->scrollToItem(Browser->item(r, 0));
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
    Browser->setRowCount(0);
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

// The table is appended to the chosen file, so choosing an existing one replaces nothing. The file
// keeps the name the user gave it, with whatever extension, or none.
void ResultsTablePage::ExportTableClick() {
    QFileDialog dialog(this, "ExportTable");
    dialog.setObjectName("ExportTableDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QString());
    dialog.setNameFilters({"All files (*)", "Text files (*.txt)"});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    if (path.isEmpty()) return;
    const QString problem = ExportTo(path);
    if (!problem.isEmpty()) QMessageBox::warning(this, "Warning!", problem);
}

}  // namespace quorvane::gui
