// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/NewCalibrationOfferDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "calibration/IsoDateEdit.h"

namespace quorvane::gui {

// StartDate is made once here but is not placed in the layout yet; ShowOffer puts it into the row
// captioned "Starts", and Replaces sits below all the rows.
NewCalibrationOfferDialog::NewCalibrationOfferDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("NewCalibrationOffer");
    setWindowTitle("New calibration in the database");
    auto* layout = new QVBoxLayout(this);
    Intro = new QLabel(this);
    Intro->setObjectName("Intro");
    Intro->setWordWrap(true);
    layout->addWidget(Intro);
    layout->addSpacing(fontMetrics().height() / 2);
    rows_ = new QFormLayout;
    layout->addLayout(rows_);
    StartDate = new IsoDateEdit(this);
    StartDate->setObjectName("StartDate");
    Replaces = new QLabel(this);
    Replaces->setObjectName("Replaces");
    Replaces->setWordWrap(true);
    layout->addWidget(Replaces);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* add = buttons->addButton("Add to the database", QDialogButtonBox::AcceptRole);
    add->setObjectName("Add");
    add->setDefault(true);
    buttons->addButton("Not now", QDialogButtonBox::RejectRole)->setObjectName("NotNow");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each change of the start date recomputes the replacement text through the callback that
    // ShowOffer stored.
    connect(StartDate, &QDateEdit::dateChanged, this, [this] { ShowReplacement(); });
    // The width is about 76 average characters, and ShowOffer sizes the dialog to this same width.
    setMinimumWidth(fontMetrics().averageCharWidth() * 76);
}

void NewCalibrationOfferDialog::ShowOffer(const NewCalibrationOffer& offer, ReplacementText replaced) {
    // The callback must be stored before ShowReplacement runs below, or the text would come from
    // the previous offer.
    replaced_ = std::move(replaced);
    QString intro = "The new constant files were saved. A calibration of the database that takes them is in force "
                    "from its start on";
    intro += offer.Record.StrayLightFit.Present()
                 ? ", with the stray-light correction the transfer fitted, which no constant file holds."
                 : ".";
    Intro->setText(intro);
    // The start edit stays; the rows of an earlier offer go.
    if (rows_->indexOf(StartDate) >= 0) {
        const QFormLayout::TakeRowResult start = rows_->takeRow(StartDate);
        if (start.labelItem != nullptr) delete start.labelItem->widget();
        delete start.labelItem;
        delete start.fieldItem;
    }
    while (rows_->rowCount() > 0) rows_->removeRow(0);
    for (const auto& [caption, value] : offer.Rows()) {
        const QString label = QString::fromStdString(caption);
        // The "Starts" row gets the editable date instead of a text label, so the value text of
        // that row is not shown.
        if (caption == "Starts") {
            rows_->addRow(label, StartDate);
            continue;
        }
        auto* text = new QLabel(QString::fromStdString(value), this);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setWordWrap(true);
        rows_->addRow(label, text);
    }
    // SetDay fires dateChanged only when the date differs, so the explicit ShowReplacement call
    // still covers a start that is the same as before.
    StartDate->SetDay(offer.Record.StartingDate);
    ShowReplacement();
    // The wrapped texts take the height they need at the dialog's width, no more.
    const int width = minimumWidth();
    // With the width fixed, heightForWidth gives the height the word-wrapped labels need; sizeHint
    // is the fallback when the layout cannot answer that.
    resize(width, layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height());
}

DateTime NewCalibrationOfferDialog::Start() const { return StartDate->Day(); }

void NewCalibrationOfferDialog::ShowReplacement() {
    // With no callback, or when it returns empty, the Replaces label is hidden and takes no space.
    const std::string text = replaced_ ? replaced_(Start()) : std::string();
    Replaces->setText(QString::fromStdString(text));
    Replaces->setVisible(!text.empty());
}

}  // namespace quorvane::gui
