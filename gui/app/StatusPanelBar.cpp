// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusPanelBar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <algorithm>

namespace quorvane::gui {

namespace {

constexpr int kIconSize = 16;
constexpr int kTextOffset = 20;

const char* const kStartTexts[] = {"No files selected", "REC:OFF", "CAL:OFF", "STD<=2.5", "MU<=3.5", ""};

// What each panel tells the user when the mouse rests on it.
const char* const kHints[] = {
    "Number of files selected.",
    "Recalculate with the database calibrations. Double-click to switch.",
    "Calibration transfer from the reference instrument. Double-click to switch.",
    "Ozone standard deviation limit. Double-click to switch.",
    "Air mass limit. Double-click to switch.",
    "Graph position under the mouse.",
};

// The pictures of the six panels, in panel order.
std::array<QIcon, StatusPanelBar::kPanels> PanelIcons(const QStyle* style) {
    return {style->standardIcon(QStyle::SP_FileDialogDetailedView), style->standardIcon(QStyle::SP_BrowserReload),
            style->standardIcon(QStyle::SP_ArrowRight),            style->standardIcon(QStyle::SP_FileDialogInfoView),
            style->standardIcon(QStyle::SP_ArrowUp),               style->standardIcon(QStyle::SP_ComputerIcon)};
}

}  // namespace

StatusPanelBar::StatusPanelBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("MainStatusBar");
    setSizeGripEnabled(true);
    for (int i = 0; i < kPanels; ++i) texts_[i] = kStartTexts[i];
    icons_ = PanelIcons(style());
    // The longest texts the panels usually hold.
    for (const char* text : {"999 files selected", "CAL: #000 (00 min)"})
        panelWidth_ = std::max(panelWidth_, fontMetrics().horizontalAdvance(text) + kTextOffset + 8);
    setMinimumHeight(kIconSize + 6);
    // A message (showMessage) is drawn beside the panels.
    connect(this, &QStatusBar::messageChanged, this, [this] { update(); });
}

QString StatusPanelBar::PanelText(int panel) const {
    if (panel < 0 || panel >= kPanels) return {};
    return texts_[panel];
}

void StatusPanelBar::SetPanelText(int panel, const QString& text) {
    if (panel < 0 || panel >= kPanels || texts_[panel] == text) return;
    texts_[panel] = text;
    update(PanelRect(panel));
}

void StatusPanelBar::ShowOptions(const Options& options) {
    for (int panel = 1; panel <= 4; ++panel)
        SetPanelText(panel, QString::fromStdString(StatusPanels::SwitchText(options, panel)));
}

QRect StatusPanelBar::PanelRect(int panel) const {
    return QRect(panel * panelWidth_, 0, panelWidth_, height());
}

void StatusPanelBar::SetMousePositionText(const QString& text) {
    // Back at the graph: the mouse position takes its panel back from a message.
    clearMessage();
    SetPanelText(5, text);
}

int StatusPanelBar::PanelsShown() const { return currentMessage().isEmpty() ? kPanels : kPanels - 1; }

void StatusPanelBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption frame;
    frame.initFrom(this);
    for (int panel = 0; panel < PanelsShown(); ++panel) {
        const QRect rect = PanelRect(panel).adjusted(1, 1, -1, -1);
        frame.rect = rect;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, this);
        const int iconTop = rect.top() + (rect.height() - kIconSize) / 2;
        icons_[panel].paint(&painter, QRect(rect.left() + 2, iconTop, kIconSize, kIconSize));
        const QRect textRect(rect.left() + 2 + kTextOffset, rect.top(), rect.width() - kTextOffset - 4, rect.height());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(texts_[panel], Qt::ElideRight, textRect.width()));
    }
    if (currentMessage().isEmpty()) return;
    const QRect messageRect = MessageRect().adjusted(1, 1, -1, -1);
    frame.rect = messageRect;
    style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, this);
    const QRect textRect = messageRect.adjusted(4, 0, -4, 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(currentMessage(), Qt::ElideRight, textRect.width()));
}

QRect StatusPanelBar::MessageRect() const {
    const int left = (kPanels - 1) * panelWidth_;
    // To the size grip, and at least a panel wide.
    return QRect(left, 0, std::max(panelWidth_, width() - left - 16), height());
}

void StatusPanelBar::mouseDoubleClickEvent(QMouseEvent* event) {
    emit PanelDoubleClicked(PanelAt(static_cast<int>(event->position().x())));
}

bool StatusPanelBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int panel = PanelAt(help->pos().x());
        if (!currentMessage().isEmpty() && MessageRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), currentMessage(), this, MessageRect());
        else if (panel >= 0 && panel < kPanels)
            QToolTip::showText(help->globalPos(), kHints[panel], this, PanelRect(panel));
        else
            QToolTip::hideText();
        return true;
    }
    return QStatusBar::event(event);
}

QSize StatusPanelBar::sizeHint() const {
    const QSize base = QStatusBar::sizeHint();
    return {std::max(base.width(), kPanels * panelWidth_), std::max(base.height(), kIconSize + 6)};
}

}  // namespace quorvane::gui
