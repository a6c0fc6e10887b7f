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
    // The mouse position's panel is as wide as its text: the tally after it moves with it.
    if (panel == kMousePanel) update();
    else update(PanelRect(panel));
}

void StatusPanelBar::ShowOptions(const Options& options) {
    for (int panel = 1; panel <= 4; ++panel)
        SetPanelText(panel, QString::fromStdString(StatusPanels::SwitchText(options, panel)));
}

void StatusPanelBar::SetTally(const QString& text, std::optional<Severity> worst) {
    tallyText_ = text;
    tallyIcon_ = !worst                        ? QIcon()
                 : *worst == Severity::Error   ? style()->standardIcon(QStyle::SP_MessageBoxCritical)
                 : *worst == Severity::Warning ? style()->standardIcon(QStyle::SP_MessageBoxWarning)
                                               : style()->standardIcon(QStyle::SP_MessageBoxInformation);
    update(PanelRect(kMessagesPanel));
}

// The mouse position's panel takes what its text needs, at most a panel's width, so that the tally
// after it has room; the tally takes the rest of the bar, at least a panel's width.
QRect StatusPanelBar::PanelRect(int panel) const {
    const int left = std::min(panel, static_cast<int>(kMousePanel)) * panelWidth_;
    if (panel < kMousePanel) return QRect(left, 0, panelWidth_, height());
    if (panel == kMessagesPanel && MessageShown()) {
        const QRect message = MessageRect();
        return QRect(message.right() + 1, 0, std::max(TallyWidth(), width() - message.right() - 1), height());
    }
    const int mouseWidth =
        texts_[kMousePanel].isEmpty()
            ? kTextOffset + 8
            : std::min(panelWidth_, fontMetrics().horizontalAdvance(texts_[kMousePanel]) + kTextOffset + 12);
    if (panel == kMousePanel) return QRect(left, 0, mouseWidth, height());
    const int tallyLeft = left + mouseWidth;
    return QRect(tallyLeft, 0, std::max(panelWidth_, width() - tallyLeft - kIconSize), height());
}

void StatusPanelBar::DrawPanel(QPainter& painter, const QRect& area, const QIcon& icon, const QString& text) const {
    const QRect rect = area.adjusted(1, 1, -1, -1);
    QStyleOption frame;
    frame.initFrom(this);
    frame.rect = rect;
    style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, this);
    const int iconTop = rect.top() + (rect.height() - kIconSize) / 2;
    icon.paint(&painter, QRect(rect.left() + 2, iconTop, kIconSize, kIconSize));
    const QRect textRect(rect.left() + 2 + kTextOffset, rect.top(), rect.width() - kTextOffset - 4, rect.height());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

void StatusPanelBar::SetMousePositionText(const QString& text) {
    // Back at the graph: the mouse position takes its panel back from a message.
    clearMessage();
    SetPanelText(kMousePanel, text);
}

void StatusPanelBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int panel = 0; panel < kPanels; ++panel) {
        if (panel == kMousePanel && MessageShown()) continue;
        DrawPanel(painter, PanelRect(panel), icons_[panel], texts_[panel]);
    }
    if (!tallyText_.isEmpty()) DrawPanel(painter, PanelRect(kMessagesPanel), tallyIcon_, tallyText_);
    if (MessageShown()) DrawPanel(painter, MessageRect(), QIcon(), currentMessage());
}

// A message in the place of the mouse position: from panel 5 to the tally, at least a panel wide.
QRect StatusPanelBar::MessageRect() const {
    const int left = kMousePanel * panelWidth_;
    const int right = width() - kIconSize - TallyWidth();
    return QRect(left, 0, std::max(panelWidth_, right - left), height());
}

// The tally's room while a message is shown: what its text needs.
int StatusPanelBar::TallyWidth() const {
    return tallyText_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(tallyText_) + kTextOffset + 12;
}

void StatusPanelBar::mouseDoubleClickEvent(QMouseEvent* event) {
    emit PanelDoubleClicked(PanelAt(static_cast<int>(event->position().x())));
}

void StatusPanelBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && PanelRect(kMessagesPanel).contains(event->position().toPoint()) &&
        !tallyText_.isEmpty())
        emit MessagesClicked();
    QStatusBar::mouseReleaseEvent(event);
}

bool StatusPanelBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int panel = PanelRect(kMessagesPanel).contains(help->pos()) ? kMessagesPanel : PanelAt(help->pos().x());
        if (MessageShown() && MessageRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), currentMessage(), this, MessageRect());
        else if (panel >= 0 && panel < kPanels)
            QToolTip::showText(help->globalPos(), kHints[panel], this, PanelRect(panel));
        else if (panel == kMessagesPanel && !tallyText_.isEmpty())
            QToolTip::showText(help->globalPos(), tallyText_ + ". Click to see the Messages page.", this,
                               PanelRect(kMessagesPanel));
        else
            QToolTip::hideText();
        return true;
    }
    return QStatusBar::event(event);
}

QSize StatusPanelBar::sizeHint() const {
    const QSize base = QStatusBar::sizeHint();
    return {std::max(base.width(), (kPanels + 1) * panelWidth_), std::max(base.height(), kIconSize + 6)};
}

}  // namespace quorvane::gui
