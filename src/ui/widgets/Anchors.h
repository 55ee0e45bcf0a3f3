// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

// Keeps controls at their distances from the edges of their parent they are anchored to, as
// the parent is resized: anchored to the left and the right edge, a control grows with the
// parent's width; to the right edge alone, it moves with it; the same for the top and the
// bottom. A control not added keeps its place from the top-left corner. The distances are
// the ones the controls have when the parent is resized, so a control that moves or sizes
// itself meanwhile (a caption relabelled) keeps what it did. A control held at its maximum or
// minimum size while it would grow or shrink on takes that back first as the parent returns.
class TAnchors : public QObject {
public:
    // Owned by parent; its size now is the one the controls are placed for.
    explicit TAnchors(QWidget* parent);
    void Add(QWidget* control, Qt::Edges edges);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* parent_;
    QSize size_; // the parent's size the controls are placed for
    struct TAnchored {
        QPointer<QWidget> control;
        Qt::Edges edges;
        QSize beyond; // how much larger it would be than it is, held to its size limits
    };
    std::vector<TAnchored> controls_;
};
