// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window: the station operators' manual, compiled into the program, in a browser with Back,
// Forward and Contents. Links to other sites open in the desktop's web browser.
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace quorvane::gui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The manual's welcome topic, its first page.
    static QUrl WelcomeTopic();

    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window at topic (a page of the manual, with an optional #anchor) and raises it.
    void ShowTopic(const QUrl& topic = WelcomeTopic());

    QTextBrowser* Page() const { return page_; }

private:
    static constexpr int kWidth = 820;
    static constexpr int kHeight = 640;
    static constexpr int kFrameRoom = 30;  // pixels of the screen left for the title bar and borders
    void FitToScreen();

    QTextBrowser* page_ = nullptr;
};

}  // namespace quorvane::gui
