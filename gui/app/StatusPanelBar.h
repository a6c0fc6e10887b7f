// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's status bar: six panels of 115 pixels (wider with a large screen font), each drawn as its icon followed by its
// text. Panel 0 shows the file selection, panels 1 to 4 the evaluation switches (a double click
// toggles them), panel 5 the graph's mouse position. A message (showMessage) takes the place of panel
// 5 and the room to its right, with the whole text as its tooltip, until the mouse position comes
// back (the mouse moves over the graph) or the message is cleared.
#include <QIcon>
#include <QStatusBar>
#include <QString>
#include <array>

#include "app/StatusPanels.h"

namespace quorvane {
class Options;
}

namespace quorvane::gui {

class StatusPanelBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kPanels = StatusPanels::kCount;

    explicit StatusPanelBar(QWidget* parent = nullptr);

    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    // Panel 0, set by the file list.
    void SetSelectionText(const QString& text) { SetPanelText(0, text); }
    // Panel 5, set by the graph page; it ends a message shown in its place.
    void SetMousePositionText(const QString& text);
    // Panels 1 to 4 from the options.
    void ShowOptions(const Options& options);

    // The panel whose area holds the horizontal position x of the bar.
    int PanelAt(int x) const { return StatusPanels::PanelAt(x, panelWidth_); }
    // 115 pixels, or more where the font needs it for "999 files selected" or "CAL: #000 (00 min)".
    int PanelWidth() const { return panelWidth_; }

signals:
    // A panel was double-clicked (panel number from the mouse position, may lie beyond the last).
    void PanelDoubleClicked(int panel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    QSize sizeHint() const override;

private:
    QRect PanelRect(int panel) const;
    QRect MessageRect() const;
    int PanelsShown() const;  // panel 5 gives way to a message

    std::array<QString, kPanels> texts_;
    std::array<QIcon, kPanels> icons_;
    int panelWidth_ = StatusPanels::kWidth;
};

}  // namespace quorvane::gui
