// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

// Moves windows relative to their owner or the screen, and brings them to the front.
// PlaceBesideOwner tries four sides of the owner and falls back on CentreOverOwner when none fits
// or no screen is known. Both measure whole frames, decorations included, and clamp to the
// screen's available area, which leaves out panels and task bars. Without an owner,
// CentreOverOwner leaves the window where it is.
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
        // QRect::right() is left + width - 1, hence the + 1: on a free area from 0 to 1919, a
        // frame 800 wide may start at 1120 at most. The std::max keeps the upper bound from
        // falling below the lower one, which std::clamp forbids, so a frame wider than the screen
        // starts at its left edge.
        target.moveLeft(std::clamp(target.left(), free.left(),
                                   std::max(free.left(), free.right() + 1 - frame.width())));
        target.moveTop(std::clamp(target.top(), free.top(),
                                  std::max(free.top(), free.bottom() + 1 - frame.height())));
    }
    window->move(target.topLeft());
}

void PlaceBesideOwner(QWidget* window) {
    const QWidget* owner = window->parentWidget();
    const QScreen* screen = owner ? owner->screen() : nullptr;
    if (!screen) {
        CentreOverOwner(window);
        return;
    }
    // A gap the eye sees between two frames.
    constexpr int Gap = 8;
    const QRect free = screen->availableGeometry();
    const QRect by = owner->frameGeometry();
    const QSize frame = window->frameGeometry().size();
    // The owner's frame must stay first: the second pass below tests only that entry.
    QList<QRect> shown{by};
    for (const QWidget* other : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != window && other->isWindow() && other->isVisible())
            shown << other->frameGeometry();
    // Beside the owner's right or left edge it may slide up to stay on screen, below or above
    // it slide left.
    const auto along = [&](QRect place, bool sideways) {
        if (sideways)
            place.moveTop(std::clamp(place.top(), free.top(),
                                     std::max(free.top(), free.bottom() + 1 - frame.height())));
        else
            place.moveLeft(std::clamp(place.left(), free.left(),
                                      std::max(free.left(), free.right() + 1 - frame.width())));
        return place;
    };
    // In order of preference. An owner at x 100 and 500 wide has right() 599, so the first place
    // starts at 608, leaving pixels 600 to 607 as the gap.
    const QRect sides[] = {
        along({{by.right() + 1 + Gap, by.top()}, frame}, true),
        along({{by.left() - Gap - frame.width(), by.top()}, frame}, true),
        along({{by.left(), by.bottom() + 1 + Gap}, frame}, false),
        along({{by.left(), by.top() - Gap - frame.height()}, frame}, false),
    };
    // The first pass keeps clear of every frame in shown, the second of the owner's alone. A place
    // was clamped along one axis only, so free.contains still has to reject one that runs off the
    // screen along the other.
    for (const qsizetype kept : {shown.size(), qsizetype{1}})
        for (const QRect& place : sides)
            if (free.contains(place) &&
                std::none_of(shown.begin(), shown.begin() + kept,
                             [&](const QRect& other) { return other.intersects(place); })) {
                window->move(place.topLeft());
                return;
            }
    CentreOverOwner(window);
}

void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                                screen->availableGeometry()));
}

// show() alone need not bring forward a window that is already visible, so it is raised and
// activated too.
void Reveal(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}
