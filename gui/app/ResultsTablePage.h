// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Table" page: one row per processed B-file under the heading, in processing order, with the
// "Clear table" and "ExportTable" buttons; the newest row is scrolled into view. A file that failed
// has its row too: its name, then "failed: " and the reason across the other cells, in red. Watched
// files processed again renew their rows in place.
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
    // The processed files are processed again: from now on each renews its own row.
    void BeginRenewal();
    // Until EndRenewal, a file's row takes the new values where it stands (ResultsTable::Renew).
    void RenewTableRow(const TableRow& row);
    void EndRenewal() { renewing_ = false; }
    bool Renewing() const { return renewing_; }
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
    // Fills grid row r with the row's cells and brings it into view.
    void ShowRow(int r, const TableRow& row);
    void WidenColumnsToCells(const TableRow& row);

    ResultsTable table_;
    bool renewing_ = false;
};

}  // namespace quorvane::gui
