// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Half a point's diamond, with a pixel to spare: arrows start this far from their points.
inline constexpr qreal MarkPointRadius = 5;

// Where a mark stands: its box, and the arrow from its point to the box.
struct TMarkPlace {
    QRectF box;
    QLineF arrow; // from the point to the box's edge
};

// Places one box of the given size for each point of a line drawn through `points` in their
// order, all inside `plot`. Boxes keep apart from each other, and no arrow passes through
// another mark's box; within that, each box stands as near its point as it can, preferably
// above it, off the other points and the line. Crowded points get their boxes staggered above
// and below, shifted sideways and on longer arrows. Only where the plot has no room for that,
// or for sets of more than twenty marks, which are placed more simply, are some of these rules
// broken. The same input always gives the same places. A point that is not finite, or lies
// farther off than any screen reaches, gets an empty box.
QList<TMarkPlace> PlaceMarks(const QList<QPointF>& points, const QList<QSizeF>& sizes,
                             const QRectF& plot);
