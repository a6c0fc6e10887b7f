// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Table" page: one row per processed B-file under the heading and one empty row, in
// processing order, with the "Clear table" and "ExportTable" buttons. A file that failed has its row
// too: its name, then "failed: " and the reason across the other cells, in red.
#include <QWidget>

#include "app/ResultsTable.h"

class QPushButton;
class QTableWidget;

namespace quorvane::gui {

class ResultsTablePage : public QWidget {
    Q_OBJECT
public:
    explicit ResultsTablePage(QWidget* parent = nullptr);

    // Appends a row at the end of the grid.
    void AddTableRow(const TableRow& row);
    const ResultsTable& Rows() const { return table_; }
    // Appends the heading and every row to the file; what went wrong in words, empty when written.
    QString ExportTo(const QString& path) const;

    QTableWidget* Browser = nullptr;
    QPushButton* ClearTable = nullptr;
    QPushButton* ExportTable = nullptr;

signals:
    // "Clear table" emptied the table (the Messages page is emptied with it).
    void Cleared();

public slots:
    void ClearTableClick();
    // Asks for a file and appends the table to it.
    void ExportTableClick();

private:
    void WidenColumnsToCells(const TableRow& row);

    ResultsTable table_;
};

}  // namespace quorvane::gui
