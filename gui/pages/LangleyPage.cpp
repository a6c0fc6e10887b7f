// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/LangleyPage.h"

#include <qcustomplot.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "pages/PagePlot.h"
#include "pages/SlotGuard.h"
#include "charts/PaintBuffers.h"

namespace quorvane::gui {

// The controls are named so that other code can find them by name. Every redraw takes its state
// from the model, not from the widgets.
LangleyPage::LangleyPage(QWidget* parent) : QWidget(parent) {
    setObjectName("LangleySheet");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    LangleyFile = new QComboBox(this);
    LangleyFile->setObjectName("LangleyFile");
    LangleyFile->setMinimumContentsLength(12);
    RadioButton1 = new QRadioButton("am", this);
    RadioButton1->setObjectName("RadioButton1");
    // Starts on "am"; Redraw then sets whichever button the model's Afternoon says.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton("pm", this);
    RadioButton2->setObjectName("RadioButton2");
    meanO3 = new QLabel(this);
    meanO3->setObjectName("meanO3");
    row->addWidget(new QLabel("File", this));
    row->addWidget(LangleyFile);
    row->addWidget(RadioButton1);
    row->addWidget(RadioButton2);
    row->addSpacing(12);
    row->addWidget(new QLabel("Ozone from the intercept, DU:", this));
    row->addWidget(meanO3);
    row->addStretch(1);
    layout->addLayout(row);

    Chart3 = new QCustomPlot(this);
    DrawInOnePaintBuffer(*Chart3);
    HoldPaintBuffersOnlyWhileShown(*Chart3);
    Chart3->setObjectName("Chart3");
    Chart3->xAxis->setLabel("Air mass");
    Chart3->yAxis->setLabel("Ozone residual, DU");
    title_ = AddChartTitle(*Chart3);
    line_ = AddLineSeries(Chart3->xAxis, Chart3->yAxis, kLangleyZeroLineColour, 1.5);
    points_ = AddMarkerSeries(Chart3->xAxis, Chart3->yAxis, QCPScatterStyle::ssCircle, 8);
    layout->addWidget(Chart3, 1);

    // toggled fires when "am" becomes checked and when it becomes unchecked, so choosing "pm" also
    // lands here; the handler reads RadioButton2 to learn which half-day is chosen.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] {
        if (!showing_) Guarded(this, [&] { RadioButton1Click(); });
    });
    connect(LangleyFile, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Both handlers are skipped while Redraw is writing the controls, so the model's own state
        // does not come back into it as a user choice.
        if (!showing_) Guarded(this, [&] { LangleyFileChange(index); });
    });
    Redraw();
}

void LangleyPage::ShowLangleyPass(const LangleyPagePass& pass) {
    model_.ShowLangleyPass(pass);
    Redraw();
}

void LangleyPage::Clear() {
    model_.Clear();
    Redraw();
}

void LangleyPage::RadioButton1Click() {
    model_.RadioButton1Click(RadioButton2->isChecked());
    Redraw();
}

void LangleyPage::LangleyFileChange(int index) {
    model_.ChooseFile(index);
    Redraw();
}

void LangleyPage::Redraw() {
    showing_ = true;
    {
        // Also blocks the combo box's signals, because clear() and refilling move its current
        // index before the model's file is set.
        const QSignalBlocker block(LangleyFile);
        LangleyFile->clear();
        for (const std::string& name : model_.FileNames()) LangleyFile->addItem(QString::fromStdString(name));
        LangleyFile->setCurrentIndex(model_.File());
    }
    (model_.Afternoon() ? RadioButton2 : RadioButton1)->setChecked(true);
    meanO3->setText(QString::fromStdString(model_.MeanO3()));
    showing_ = false;

    title_->setText(QString::fromStdString(model_.Title()));
    points_->SetPoints(PlotData(model_.Points()));
    line_->SetPoints(PlotData(model_.FitLine()));
    QCPRange mu, residual;
    // When RangeOf gives no range, the axes keep their previous range.
    if (RangeOf({&model_.Points()}, 0.05, 0.05, mu, residual)) {
        // The residuals about zero, so the line sits in the middle.
        const double reach = std::max({std::abs(residual.lower), std::abs(residual.upper), 1.0});
        Chart3->xAxis->setRange(mu);
        Chart3->yAxis->setRange(-reach, reach);
    }
    // A queued replot merges several redraws in a row into one repaint.
    Chart3->replot(QCustomPlot::rpQueuedReplot);
}

}  // namespace quorvane::gui
