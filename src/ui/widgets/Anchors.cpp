// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Anchors.h"

#include <QEvent>
#include <QWidget>

// Filters the parent's resize events and applies each change in size to the geometry of the added
// controls. The changes add up from one event to the next, so size_ is brought up to date every
// time.
TAnchors::TAnchors(QWidget* parent) : QObject(parent), parent_(parent), size_(parent->size()) {
    parent->installEventFilter(this);
}

void TAnchors::Add(QWidget* control, Qt::Edges edges) {
    controls_.push_back({control, edges, QSize(0, 0)});
}

bool TAnchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent_ || event->type() != QEvent::Resize)
        return false;
    const QSize delta = parent_->size() - size_;
    size_ = parent_->size();
    for (auto& [control, edges, beyond] : controls_) {
        if (!control)
            continue;
        QRect place = control->geometry();
        place.setSize(place.size() + beyond);
        if (edges & Qt::RightEdge) {
            if (edges & Qt::LeftEdge)
                place.setWidth(place.width() + delta.width());
            else
                place.translate(delta.width(), 0);
        }
        if (edges & Qt::BottomEdge) {
            if (edges & Qt::TopEdge)
                place.setHeight(place.height() + delta.height());
            else
                place.translate(0, delta.height());
        }
        control->setGeometry(place);
        // A stretched control 90 wide with a maximum of 100 keeps 20 here when the parent grows by
        // 30; shrinking by 30 then gives 100 + 20 - 30 = 90 again.
        beyond = place.size() - control->size();
    }
    return false;
}
