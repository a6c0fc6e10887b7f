// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/ConstantsPages.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "options/CalibrationHistoryChart.h"
#include "options/NamedControls.h"

namespace quorvane::gui {

namespace {

// Width in characters passed to NamedEdit for every value edit on these pages.
constexpr int kValueWidth = 7;  // characters of an ICF value's edit

// A page whose first line names the file its values come from.
QWidget* FilePage(const char* labelName, QVBoxLayout*& layout) {
    // Created without a parent: addTab makes the tab widget its parent. The bold file-name label
    // starts empty, and the caller adds its rows to the layout handed back.
    auto* page = new QWidget;
    layout = new QVBoxLayout(page);
    QLabel* file = NamedLabel(labelName, "", page);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = file->font();
    bold.setBold(true);
    file->setFont(bold);
    layout->addWidget(file);
    return page;
}

// A row of named edits after a caption.
void EditRow(QGridLayout* grid, int row, const QString& caption, std::initializer_list<const char*> names,
             QWidget* parent) {
    grid->addWidget(new QLabel(caption, parent), row, 0);
    int column = 1;
    // Column 0 holds the caption, so the edits start at column 1: three names fill columns 1 to 3.
    for (const char* name : names) grid->addWidget(NamedEdit(name, parent, kValueWidth), row, column++);
}

}  // namespace

// The tabs follow the calibration's files, then Advanced and History; the chart is kept in History
// so calibrations can be drawn on it.
ConstantsPages::ConstantsPages(QWidget* parent) : QTabWidget(parent) {
    setObjectName("ConstantsPages");
    addTab(BuildIcfPage(), "ICF file");
    addTab(BuildDcfPage(), "DCF file");
    addTab(BuildZsPage(), "ZS file");
    addTab(BuildUvResPage(), "UVRES file");
    addTab(BuildAdvancedPage(), "Advanced");
    History = new CalibrationHistoryChart(this);
    addTab(History, "History");
}

QWidget* ConstantsPages::BuildIcfPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = FilePage("ICFFileNameLabel", layout);
    page->setObjectName("IcfPage");
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    // Slit headings 0 to 5 sit in columns 1 to 6, one column right of their slit number, leaving
    // column 0 for the row captions.
    for (int slit = 0; slit < 6; ++slit) {
        auto* heading = new QLabel(QString::number(slit), page);
        heading->setAlignment(Qt::AlignHCenter);
        grid->addWidget(heading, 0, slit + 1);
    }
    // TC of slits 1..5 under their slit; AF of filters 0..5.
    grid->addWidget(new QLabel("TC", page), 1, 0);
    // TC edits Edit1 to Edit5 go into columns 2 to 6, under headings 1 to 5; slit 0 has no TC
    // edit.
    for (int k = 1; k <= 5; ++k) {
        const QByteArray name = "Edit" + QByteArray::number(k);
        grid->addWidget(NamedEdit(name.constData(), page, kValueWidth), 1, k + 1);
    }
    grid->addWidget(new QLabel("AF", page), 2, 0);
    // AF0 to AF5 fill columns 1 to 6, one under each heading 0 to 5.
    for (int f = 0; f <= 5; ++f) {
        const QByteArray name = "AF" + QByteArray::number(f);
        grid->addWidget(NamedEdit(name.constData(), page, kValueWidth), 2, f + 1);
    }
    grid->addWidget(new QLabel("O3, SO2, O3 in SO2:", page), 3, 1, 1, 3);
    EditRow(grid, 4, "Abs", {"O3Abs", "SO2Abs", "O3SO2Abs"}, page);
    EditRow(grid, 5, "ETC", {"O3ETC", "SO2ETC"}, page);
    grid->addWidget(new QLabel("R6, R5:", page), 6, 1, 1, 3);
    EditRow(grid, 7, "SL", {"CalR6", "CalR5"}, page);
    EditRow(grid, 8, "Dead time", {"DT"}, page);
    // The unit goes in column 2, right after the DT edit in column 1.
    grid->addWidget(new QLabel("ns", page), 8, 2);
    EditRow(grid, 9, "Cal", {"CalStep"}, page);
    EditRow(grid, 10, "Zero", {"Zero"}, page);
    EditRow(grid, 11, "PC", {"PC"}, page);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* ConstantsPages::BuildDcfPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = FilePage("DCFFileNameLabel", layout);
    page->setObjectName("DcfPage");
    // Three rows, c0 to c2, by six slit columns; the table is read-only and its cells are filled
    // by ShowDispersion.
    DcfTable = new QTableWidget(3, 6, page);
    DcfTable->setObjectName("DcfTable");
    for (int slit = 0; slit < 6; ++slit)
        DcfTable->setHorizontalHeaderItem(slit, new QTableWidgetItem(QString("Slit %1").arg(slit)));
    DcfTable->setVerticalHeaderLabels({"c0", "c1", "c2"});
    DcfTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The slit columns share the table's width equally.
    DcfTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(DcfTable);
    layout->addStretch(1);
    return page;
}

QWidget* ConstantsPages::BuildZsPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = FilePage("ZSFileNameLabel", layout);
    page->setObjectName("ZsPage");
    layout->addWidget(new QLabel("Zenith-sky coefficients:", page));
    auto* grid = new QGridLayout;
    // ZsCoef1 to ZsCoef9 fill a 3 by 3 grid row by row: k = 5 goes to row (5-1)/3 = 1, column
    // (5-1)%3 = 1.
    for (int k = 1; k <= 9; ++k) {
        const QByteArray name = "ZsCoef" + QByteArray::number(k);
        grid->addWidget(NamedDisplay(name.constData(), page, 9), (k - 1) / 3, (k - 1) % 3);
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* ConstantsPages::BuildUvResPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = FilePage("UVRESFileNameLabel", layout);
    page->setObjectName("UvResPage");
    auto* note = new QLabel("The UV response file is kept with the calibration; the ozone processing does not read it.",
                            page);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

QWidget* ConstantsPages::BuildAdvancedPage() {
    auto* page = new QWidget;
    // The only page here with no file-name label; its edits start straight under the grid's first
    // caption.
    page->setObjectName("CalibrationAdvancedPage");
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel("Replacement ETCs (0: none)", page), 0, 0, 1, 3);
    EditRow(grid, 1, "O3, SO2", {"NewO3ETC", "NewSO2ETC"}, page);
    grid->addWidget(new QLabel("Time correction, hours", page), 2, 0, 1, 3);
    // An empty caption keeps the TimeCorrection edit in column 1, in line with the edits above it.
    EditRow(grid, 3, "", {"TimeCorrection"}, page);
    grid->addWidget(new QLabel("Stray light in the count conversion, slits 0..5 (share of the last slit)", page), 4, 0,
                    1, 7);
    EditRow(grid, 5, "Slits",
            {"StraySlit0", "StraySlit1", "StraySlit2", "StraySlit3", "StraySlit4", "StraySlit5"}, page);
    grid->addWidget(new QLabel("Stray-light model of a single (a = 0: none)", page), 6, 0, 1, 7);
    EditRow(grid, 7, "a, b, c", {"StrayLightA", "StrayLightB", "StrayLightC"}, page);
    // The stretch on row 8 keeps the rows at the top, and the one on column 7 keeps the edits
    // packed left.
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(7, 1);
    return page;
}

// rows[row][slit] goes into the matching cell; the array's 3 by 6 shape matches the table, and the
// table takes ownership of each new item.
void ConstantsPages::ShowDispersion(const std::array<std::array<std::string, 6>, 3>& rows) {
    for (int row = 0; row < 3; ++row) {
        for (int slit = 0; slit < 6; ++slit) {
            const std::string& text = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(slit)];
            DcfTable->setItem(row, slit, new QTableWidgetItem(QString::fromStdString(text)));
        }
    }
}

}  // namespace quorvane::gui
