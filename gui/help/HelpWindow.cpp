// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvane::gui {

namespace {

// Each button shows its text beside the style's icon and uses the same text as its tooltip.
QToolButton* ToolButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& text, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setText(text);
    button->setToolTip(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

}  // namespace

// The manual's start page, taken from the program's resources.
QUrl HelpWindow::WelcomeTopic() { return QUrl(QStringLiteral("qrc:/manual/manual.html")); }

// Qt::Window makes this a window of its own even when it has a parent. FitToScreen uses that
// parent to pick the screen.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpWindow");
    setWindowTitle("Quorvane help");
    FitToScreen();

    page_ = new QTextBrowser(this);
    page_->setObjectName("HelpPage");
    // Links that leave the manual open in the desktop's browser. The search path resolves relative
    // names inside the manual's resources.
    page_->setOpenExternalLinks(true);
    page_->setSearchPaths({QStringLiteral(":/manual")});

    auto* back = ToolButton(this, QStyle::SP_ArrowBack, "Back", "HelpBack");
    auto* forward = ToolButton(this, QStyle::SP_ArrowForward, "Forward", "HelpForward");
    auto* contents = ToolButton(this, QStyle::SP_DirHomeIcon, "Contents", "HelpContents");
    // Both buttons start disabled. The browser enables them through backwardAvailable and
    // forwardAvailable once there is history to move through.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, page_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, page_, &QTextBrowser::forward);
    connect(contents, &QToolButton::clicked, this, [this] { page_->setSource(WelcomeTopic()); });
    connect(page_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(page_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    // The window title follows the page's title, or is the plain name when the page has no title.
    connect(page_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = page_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Quorvane help") : title + " - Quorvane help");
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(page_, 1);
}

// 820 x 640, less where the screen's free area is smaller (room left for the window's frame), and
// placed inside it.
void HelpWindow::FitToScreen() {
    // The window goes on the parent's screen, or else the primary screen. With no screen at all it
    // just takes the full size.
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        resize(kWidth, kHeight);
        return;
    }
    const QRect free = screen->availableGeometry();
    // The width gives up kFrameRoom and the height twice that, each capped at the full size.
    const QSize size(std::min(kWidth, free.width() - kFrameRoom), std::min(kHeight, free.height() - 2 * kFrameRoom));
    resize(size);
    // The window is centred in the free area, with half the spare room on each side.
    move(free.left() + (free.width() - size.width()) / 2, free.top() + (free.height() - size.height()) / 2);
}

void HelpWindow::ShowTopic(const QUrl& topic) {
    page_->setSource(topic);
    // raise and activateWindow bring a window that is already open to the front, showing the new
    // topic.
    show();
    raise();
    activateWindow();
}

}  // namespace quorvane::gui
