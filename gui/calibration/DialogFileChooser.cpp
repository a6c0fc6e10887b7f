// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/DialogFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace quorvane::gui {

// Shows a modal save dialog and returns the chosen path, or an empty string when it is cancelled
// or nothing is selected; each accepted choice leaves its folder in lastDirectory_ for the next
// request.
std::string DialogFileChooser::ChooseSaveFile(const SaveFileRequest& request) {
    QFileDialog dialog(parent_, QString::fromStdString(request.Title));
    dialog.setObjectName("SaveDialog");
    // Qt's own dialog, so that the filter matches ICF17019.033 as well as icf17019.033.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The request's own filter is listed first so that it is the one selected, and "All files (*)"
    // is always offered after it.
    QStringList filters;
    if (!request.FilterPattern.empty())
        filters << QString::fromStdString(request.FilterCaption + " (" + request.FilterPattern + ")");
    filters << "All files (*)";
    dialog.setNameFilters(filters);
    QString extension = QString::fromStdString(request.DefaultExtension);
    // QFileDialog takes the suffix without its dot, so ".033" becomes "033"; an empty extension
    // adds no suffix.
    if (extension.startsWith('.')) extension.remove(0, 1);
    dialog.setDefaultSuffix(extension);
    const QFileInfo proposed(QString::fromStdString(request.ProposedName));
    // An absolute proposed path whose folder exists opens in that folder; otherwise the dialog
    // opens in the folder of the last accepted choice, if there was one.
    if (proposed.isAbsolute() && proposed.absoluteDir().exists()) {
        dialog.setDirectory(proposed.absolutePath());
    } else if (!lastDirectory_.isEmpty()) {
        dialog.setDirectory(lastDirectory_);
    }
    // Only the file name is preselected, because the folder has already been set above.
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().front();
    lastDirectory_ = QFileInfo(chosen).absolutePath();
    return chosen.toStdString();
}

}  // namespace quorvane::gui
