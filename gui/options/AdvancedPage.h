// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Advanced": filter values, new weighting coefficients with their cross-sections, the directory of
// the cross-section tables (with the tables found), block temperatures, and keeping the lines of
// B-files that are not understood.
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::gui {

class AdvancedPage : public QWidget {
    Q_OBJECT
public:
    explicit AdvancedPage(QWidget* parent = nullptr);

    // The cross-section directory (empty: the standard places) into its edit, with the tables found.
    void ShowCrossSectionDirectory(const QString& directory);
    QString CrossSectionDirectory() const;

    // The directory chosen with Browse (a directory dialog by default); empty when cancelled.
    std::function<QString(const QString& start)> ChooseDirectory;

    QLineEdit* CrossSectionDir = nullptr;
    QPushButton* BrowseCrossSectionDir = nullptr;
    QLabel* CrossSectionTablesFound = nullptr;

private:
    QWidget* BuildCrossSectionDirectory();
    void ShowTablesFound();
};

}  // namespace quorvane::gui
