// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/AdvancedPage.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "constants/CrossSectionStore.h"
#include "options/NamedControls.h"

namespace quorvane::gui {

// The page is built top to bottom: the advanced options group with the cross-section choice nested
// in it, the directory of the cross-section tables, then the two check boxes about unrecognized
// lines. The last stretch keeps them all at the top when the page is taller than its content.
AdvancedPage::AdvancedPage(QWidget* parent) : QWidget(parent) {
    setObjectName("AdvancedPage");
    auto* layout = new QVBoxLayout(this);

    QGroupBox* options = NamedGroup("AdvancedOptions", "Advanced options", this);
    auto* inside = new QVBoxLayout(options);
    inside->addWidget(NamedCheckBox("UseActualAF", "Use actual neutral density filter values", options));
    inside->addWidget(NamedCheckBox("UseNewWeightings", "Use new weighting coefficients", options));
    // The cross-section group is a child of the options group and goes into its layout, so it
    // appears inside it, between the weighting check box and LimitTE.
    QGroupBox* crossSections = NamedGroup("CrossSections", "Ozone cross-sections", options);
    auto* choice = new QVBoxLayout(crossSections);
    QRadioButton* bassAndPaur = NamedRadioButton("BassNPaur", "Bass and Paur", crossSections);
    QRadioButton* brion = NamedRadioButton("Brion", "Brion", crossSections);
    Choice(bassAndPaur, brion);
    choice->addWidget(bassAndPaur);
    choice->addWidget(brion);
    inside->addWidget(crossSections);
    inside->addWidget(NamedCheckBox("LimitTE", "LimitTE", options));
    inside->addWidget(NamedCheckBox("UseAFasETC", "Use AF in ICF as dETC", options));
    layout->addWidget(options);
    layout->addWidget(BuildCrossSectionDirectory());

    layout->addWidget(NamedCheckBox("SaveUnrecognized", "Save unrecognized lines of b-files", this));
    QCheckBox* numbers = NamedCheckBox("DontSaveNumbers", "Don't save lines that are numbers", this);
    // The numbers check box is indented under SaveUnrecognized, as a refinement of it; Indented
    // yields a layout, so it is added with addLayout.
    layout->addLayout(Indented(numbers));
    layout->addStretch(1);
}

// The edit, Browse button and found label are kept as public members so other code can reach them.
// The found label stays empty until ShowTablesFound first runs, from ShowCrossSectionDirectory,
// Browse or the end of an edit.
QWidget* AdvancedPage::BuildCrossSectionDirectory() {
    QGroupBox* group = NamedGroup("CrossSectionTables", "Cross-section tables", this);
    auto* layout = new QVBoxLayout(group);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Directory:", group));
    CrossSectionDir = new QLineEdit(group);
    CrossSectionDir->setObjectName("CrossSectionDir");
    CrossSectionDir->setPlaceholderText("the standard places");
    row->addWidget(CrossSectionDir, 1);
    BrowseCrossSectionDir = new QPushButton("Browse...", group);
    BrowseCrossSectionDir->setObjectName("BrowseCrossSectionDir");
    // In a dialog, Return pressed in the directory edit must not press Browse.
    BrowseCrossSectionDir->setAutoDefault(false);
    row->addWidget(BrowseCrossSectionDir);
    layout->addLayout(row);
    CrossSectionTablesFound = new QLabel(group);
    CrossSectionTablesFound->setObjectName("CrossSectionTablesFound");
    // Selectable so the listed tables and searched directories can be copied.
    CrossSectionTablesFound->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(CrossSectionTablesFound);
    // A replaceable function rather than a direct call, so Browse can be driven without a modal
    // dialog; the default opens a directory dialog at start.
    ChooseDirectory = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, "Directory of the cross-section tables", start);
    };
    connect(BrowseCrossSectionDir, &QPushButton::clicked, this, [this] {
        // The dialog starts at the home directory while the edit is empty, else at the edit's
        // text. A cancelled dialog returns an empty string and leaves the edit and the list as
        // they were.
        const QString chosen = ChooseDirectory(CrossSectionDir->text().isEmpty() ? QDir::homePath() : CrossSectionDir->text());
        if (chosen.isEmpty()) return;
        CrossSectionDir->setText(chosen);
        ShowTablesFound();
    });
    // editingFinished comes on Return or when the edit loses focus, so a typed directory refreshes
    // the list then, not on every keystroke.
    connect(CrossSectionDir, &QLineEdit::editingFinished, this, [this] { ShowTablesFound(); });
    return group;
}

// setText does not emit editingFinished, so the list is refreshed explicitly here.
void AdvancedPage::ShowCrossSectionDirectory(const QString& directory) {
    CrossSectionDir->setText(directory);
    ShowTablesFound();
}

// Trimmed, so surrounding spaces do not name another directory; a blank edit gives an empty
// string, which stands for the standard places.
QString AdvancedPage::CrossSectionDirectory() const { return CrossSectionDir->text().trimmed(); }

// One line per description of the tables found, then a last line listing every directory searched
// for the same setting, e.g. "Looked in: A, B" for two directories; both lists are taken from the
// trimmed directory.
void AdvancedPage::ShowTablesFound() {
    QStringList lines;
    for (const std::string& line : DescribeCrossSectionTables(CrossSectionDirectory().toStdString()))
        lines << QString::fromStdString(line);
    QStringList searched;
    for (const std::string& directory : CrossSectionDirectories(CrossSectionDirectory().toStdString()))
        searched << QString::fromStdString(directory);
    lines << "Looked in: " + searched.join(", ");
    CrossSectionTablesFound->setText(lines.join('\n'));
}

}  // namespace quorvane::gui
