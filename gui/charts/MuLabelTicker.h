// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The top axis of the graph: one label per plotted block, its air mass mu, standing above the
// block's time. Labels that would overlap the one before are left out.
#include <QFont>
#include <QHash>
#include <QString>
#include <QVector>
#include <qcustomplot.h>

namespace quorvane::gui {

class MuLabelTicker : public QCPAxisTicker {
public:
    explicit MuLabelTicker(QCPAxis* axis) : axis_(axis) {}

    // The labels by time, in any order.
    void SetLabels(QVector<QPair<double, QString>> labels);

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale, QChar formatChar,
                                       int precision) override;
    int getSubTickCount(double) override { return 0; }

private:
    QCPAxis* axis_;
    QVector<QPair<double, QString>> labels_;
    QVector<QString> shown_;
    QHash<QString, int> widths_;  // label widths in pixels in measuredFont_
    QFont measuredFont_;
};

}  // namespace quorvane::gui
