// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "New calibration in the database": after the Calibration page saved a new ICF, the calibration
// that takes the saved files (with a single's stray-light model, which no file holds) is offered for
// the database, starting on the transfer's first day; the start may be moved before it is added.
#include <QDialog>
#include <functional>
#include <string>

#include "analyses/NewCalibrationOffer.h"

class QFormLayout;
class QLabel;

namespace quorvane::gui {

class IsoDateEdit;

class NewCalibrationOfferDialog : public QDialog {
    Q_OBJECT
public:
    // What adding a calibration starting at that moment replaces, in words; empty for nothing.
    using ReplacementText = std::function<std::string(DateTime start)>;

    explicit NewCalibrationOfferDialog(QWidget* parent = nullptr);

    // Shows the offer; the start edit begins at the offer's start.
    void ShowOffer(const NewCalibrationOffer& offer, ReplacementText replaced);
    // The start as the dialog now gives it: the chosen day at midnight.
    DateTime Start() const;

    QLabel* Intro = nullptr;
    IsoDateEdit* StartDate = nullptr;
    QLabel* Replaces = nullptr;

private:
    void ShowReplacement();

    QFormLayout* rows_ = nullptr;
    ReplacementText replaced_;
};

}  // namespace quorvane::gui
