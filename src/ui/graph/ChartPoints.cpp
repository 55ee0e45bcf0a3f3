// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/ChartPoints.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QChart>
#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QPolygonF>

#include "graph/MarkPlacement.h"

namespace {

constexpr qreal DiamondHalf = 4.5; // the scatter series' diamond of 9 pixels

QPolygonF Diamond(const QPointF& at) {
    return QPolygonF{{at.x(), at.y() - DiamondHalf},
                     {at.x() + DiamondHalf, at.y()},
                     {at.x(), at.y() + DiamondHalf},
                     {at.x() - DiamondHalf, at.y()}};
}

} // namespace

// The item is a child of the chart, so its own coordinates are the chart's as long as it stays at
// the origin. Every change of the plot area runs Place again, since the stored positions hold for
// one plot rectangle only.
TChartPoints::TChartPoints(QChart* chart, QAbstractSeries* axes)
    : QGraphicsObject(chart), chart_(chart), axes_(axes) {
    setZValue(9); // over the series, under the marks
    setAcceptHoverEvents(true);
    connect(chart, &QChart::plotAreaChanged, this, &TChartPoints::Place);
}

// The hovered index is dropped without emitting Hovered, since it counted through the old lines.
// Place comes last because it reads the new lines.
void TChartPoints::SetLines(QList<TChartLine> lines, bool drawn) {
    lines_ = std::move(lines);
    drawn_ = drawn;
    hovered_ = -1;
    Place();
}

// The chart's own mapping is linear between the plot's corners; computed once here rather
// than asked of the chart for every point.
void TChartPoints::Place() {
    // Must come before plot_ changes, as boundingRect is derived from it and the scene has to know
    // the old extent.
    prepareGeometryChange();
    plot_ = chart_->plotArea();
    const QPointF low = chart_->mapToValue(plot_.bottomLeft(), axes_);
    const QPointF high = chart_->mapToValue(plot_.topRight(), axes_);
    // Pixels per unit of value. With a plot 400 wide from x = 50 and an axis from 0 to 10, the
    // scale is 40 and the value 2.5 lands at 150. Pixel y grows downwards, so heights are taken
    // off the plot's bottom.
    const qreal xScale = plot_.width() / (high.x() - low.x());
    const qreal yScale = plot_.height() / (high.y() - low.y());
    positions_.resize(lines_.size());
    for (qsizetype l = 0; l < lines_.size(); ++l) {
        const QList<QPointF>& values = lines_[l].values;
        QList<QPointF>& positions = positions_[l];
        positions.resize(values.size());
        for (qsizetype i = 0; i < values.size(); ++i)
            positions[i] = {plot_.left() + (values[i].x() - low.x()) * xScale,
                            plot_.bottom() - (values[i].y() - low.y()) * yScale};
    }
    update();
}

qsizetype TChartPoints::PointAt(const QPointF& at) const {
    // A diamond holds the points within MarkPointRadius of its centre in the sum of both
    // distances.
    qsizetype nearest = -1;
    qreal nearestDistance = MarkPointRadius;
    qsizetype first = 0; // the line's first point among all
    for (const QList<QPointF>& positions : positions_) {
        // The binary search relies on ascending x: it skips the points too far left, and the loop
        // ends at the first one too far right.
        const auto from =
            std::lower_bound(positions.begin(), positions.end(), at.x() - MarkPointRadius,
                             [](const QPointF& p, qreal x) { return p.x() < x; });
        for (auto p = from; p != positions.end() && p->x() <= at.x() + MarkPointRadius; ++p) {
            const qreal distance = (*p - at).manhattanLength();
            // Equal distances go to the later point, which also lets a point exactly at the radius
            // count.
            if (distance <= nearestDistance) {
                nearestDistance = distance;
                nearest = first + (p - positions.begin());
            }
        }
        // Indices run on through the lines: after a first line of 100 points, point 3 of the
        // second is 103.
        first += positions.size();
    }
    return nearest;
}

// Within one pixel column the line only runs up and down: its first, lowest, highest and
// last points there draw the same pixels as all of them.
QPolygonF TChartPoints::Line(qsizetype index) const {
    QPolygonF line;
    if (index < 0 || index >= positions_.size())
        return line;
    const QList<QPointF>& positions = positions_[index];
    qsizetype first = 0;
    while (first < positions.size()) {
        const qreal column = std::round(positions[first].x());
        qsizetype last = first, low = first, high = first;
        while (last + 1 < positions.size() && std::round(positions[last + 1].x()) == column) {
            ++last;
            if (positions[last].y() < positions[low].y())
                low = last;
            if (positions[last].y() > positions[high].y())
                high = last;
        }
        // Taking the lowest and highest in index order keeps the path's direction. Heights 5, 7,
        // 9, 8, 6 in one column give indices 0, 0, 2, 4, and the repeat is dropped, leaving three
        // points.
        for (const qsizetype i : {first, std::min(low, high), std::max(low, high), last})
            if (line.isEmpty() || line.constLast() != positions[i])
                line.append(positions[i]);
        first = last + 1;
    }
    return line;
}

// Wider than the plot by the radius, so that the cursor is still noticed over a diamond centred on
// the plot's edge.
QRectF TChartPoints::boundingRect() const {
    return plot_.adjusted(-MarkPointRadius, -MarkPointRadius, MarkPointRadius, MarkPointRadius);
}

void TChartPoints::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // With drawing off the positions are still kept, so hovering works the same.
    if (!drawn_ || positions_.isEmpty())
        return;
    painter->setClipRect(plot_);
    for (qsizetype l = 0; l < lines_.size(); ++l) {
        painter->setPen(lines_[l].pen);
        painter->drawPolyline(Line(l));
    }
    painter->setPen(QPen(Qt::black, 1));
    // Diamonds on one pixel would only paint over each other; a later line's diamond covers
    // an earlier one's there.
    const auto width = static_cast<qsizetype>(std::ceil(plot_.width())) + 1;
    // One more than the size, because rounding can reach the far edge: a height of 200 has rows 0
    // to 200.
    const auto height = static_cast<qsizetype>(std::ceil(plot_.height())) + 1;
    std::vector<bool> taken(static_cast<std::size_t>(width * height));
    for (qsizetype l = 0; l < lines_.size(); ++l) {
        painter->setBrush(lines_[l].colour);
        // Cleared for each line, so a pixel is shared only within one line and later lines still
        // paint over earlier ones.
        std::fill(taken.begin(), taken.end(), false);
        for (const QPointF& p : std::as_const(positions_[l])) {
            // An axis of no extent makes the scale infinite, and such a position has no pixel to
            // round to.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                continue;
            const auto column = static_cast<qsizetype>(std::lround(p.x() - plot_.left()));
            const auto row = static_cast<qsizetype>(std::lround(p.y() - plot_.top()));
            // Checked before the cell is computed, since a column out of range would otherwise
            // land in a neighbouring row.
            if (column < 0 || column >= width || row < 0 || row >= height)
                continue;
            const auto cell = static_cast<std::size_t>(row * width + column);
            if (taken[cell])
                continue;
            taken[cell] = true;
            painter->drawPolygon(Diamond(p));
        }
    }
}

void TChartPoints::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    const qsizetype index = PointAt(event->pos());
    // Hovered is emitted only on a change, not on every move within the same diamond.
    if (index != hovered_) {
        hovered_ = index;
        emit Hovered(index);
    }
    QGraphicsObject::hoverMoveEvent(event);
}

void TChartPoints::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    // Nothing is emitted when the cursor had already left the last point before leaving the item.
    if (hovered_ != -1) {
        hovered_ = -1;
        emit Hovered(-1);
    }
    QGraphicsObject::hoverLeaveEvent(event);
}
