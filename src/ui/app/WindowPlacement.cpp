// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

void CentreOverOwner(QWidget* window) {
    const QWidget* owner = window->parentWidget();
    if (!owner)
        return;
    // move() places the frame; the frame is as wide as the window plus its decorations, which
    // are known only once the window has been on screen.
    const QSize frame = window->frameGeometry().size();
    QRect target(QPoint(), frame);
    target.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
        const QRect free = screen->availableGeometry();
        target.moveLeft(std::clamp(target.left(), free.left(),
                                   std::max(free.left(), free.right() + 1 - frame.width())));
        target.moveTop(std::clamp(target.top(), free.top(),
                                  std::max(free.top(), free.bottom() + 1 - frame.height())));
    }
    window->move(target.topLeft());
}

void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                                screen->availableGeometry()));
}

void Reveal(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}
