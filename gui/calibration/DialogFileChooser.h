// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's file chooser as Qt's save dialog: it proposes the name, filters by the pattern
// without regard to case, adds the default extension and asks before replacing a file.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "common/FileChooser.h"

namespace quorvane::gui {

class DialogFileChooser : public FileChooser {
public:
    explicit DialogFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
    std::string ChooseSaveFile(const SaveFileRequest& request) override;

private:
    QPointer<QWidget> parent_;
    QString lastDirectory_;
};

}  // namespace quorvane::gui
