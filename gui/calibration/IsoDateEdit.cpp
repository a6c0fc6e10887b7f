// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration/IsoDateEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace quorvane::gui {

IsoDateEdit::IsoDateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat("yyyy-MM-dd");
    setCalendarPopup(true);
}

DateTime IsoDateEdit::Day() const {
    const QDate shown = date();
    return EncodeDate(shown.year(), shown.month(), shown.day());
}

void IsoDateEdit::SetDay(DateTime day) {
    const DateParts d = DecodeDate(day);
    setDate(QDate(d.year, d.month, d.day));
}

void IsoDateEdit::keyPressEvent(QKeyEvent* event) {
    // A separator typed where a section has just been entered (the whole section selected after
    // the move) has already been honoured by that move.
    const bool separator = event->text() == "-";
    const bool atSectionStart = currentSection() != YearSection && lineEdit()->hasSelectedText() &&
                                lineEdit()->selectedText() == sectionText(currentSection());
    if (separator && atSectionStart) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

}  // namespace quorvane::gui
