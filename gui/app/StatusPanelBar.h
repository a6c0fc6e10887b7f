// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's status bar: six panels of 115 pixels (wider with a large screen font), each drawn as its icon followed by its
// text. Panel 0 shows the file selection, panels 1 to 4 the evaluation switches (a double click
// toggles them), panel 5 the graph's mouse position. After them, to the right edge, the tally of the
// last run's messages ("2 files failed, 14 warnings"); a click on it opens the Messages page. A
// message (showMessage) takes the place of panel 5 and the room up to the tally, with the whole text
// as its tooltip, until the mouse position comes back (the mouse moves over the graph) or the
// message is cleared.
#include <QIcon>
#include <QStatusBar>
#include <QString>
#include <array>
#include <optional>

#include "app/StatusPanels.h"
#include "run/RunMessage.h"

namespace quorvane {
class Options;
}

namespace quorvane::gui {

class StatusPanelBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kPanels = StatusPanels::kCount;
    // The panel of the graph's mouse position, as wide as its text; the panel of the messages'
    // tally after it, to the right edge.
    static constexpr int kMousePanel = 5;
    static constexpr int kMessagesPanel = kPanels;

    explicit StatusPanelBar(QWidget* parent = nullptr);

    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    // Panel 0, set by the file list.
    void SetSelectionText(const QString& text) { SetPanelText(0, text); }
    // Panel 5, set by the graph page; it ends a message shown in its place.
    void SetMousePositionText(const QString& text);
    // Panels 1 to 4 from the options.
    void ShowOptions(const Options& options);
    // The tally panel: its text, and its icon by the gravest severity (none: no messages).
    void SetTally(const QString& text, std::optional<Severity> worst);
    QString TallyText() const { return tallyText_; }

    // The panel whose area holds the horizontal position x of the bar.
    int PanelAt(int x) const { return StatusPanels::PanelAt(x, panelWidth_); }
    // 115 pixels, or more where the font needs it for "999 files selected" or "CAL: #000 (00 min)".
    int PanelWidth() const { return panelWidth_; }

signals:
    // A panel was double-clicked (panel number from the mouse position, may lie beyond the last).
    void PanelDoubleClicked(int panel);
    // The tally panel was clicked.
    void MessagesClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    QSize sizeHint() const override;

private:
    QRect PanelRect(int panel) const;
    QRect MessageRect() const;
    bool MessageShown() const { return !currentMessage().isEmpty(); }
    int TallyWidth() const;
    void DrawPanel(QPainter& painter, const QRect& area, const QIcon& icon, const QString& text) const;

    std::array<QString, kPanels> texts_;
    std::array<QIcon, kPanels> icons_;
    QString tallyText_;
    QIcon tallyIcon_;
    int panelWidth_ = StatusPanels::kWidth;
};

}  // namespace quorvane::gui
