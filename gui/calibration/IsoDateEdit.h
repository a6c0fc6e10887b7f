// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A date entry in yyyy-MM-dd with a calendar pop-up that takes a date typed whole, separators
// included: "2019-06-19" gives 19 June 2019. (A plain date edit moves on by itself after a full
// year or month and then takes the typed "-" as a second move, putting the month into the day.)
#include <QDateEdit>

#include "common/DateTime.h"

namespace quorvane::gui {

class IsoDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit IsoDateEdit(QWidget* parent = nullptr);

    // The date shown as a day of the calibration database (midnight), and shown from one.
    DateTime Day() const;
    void SetDay(DateTime day);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quorvane::gui
