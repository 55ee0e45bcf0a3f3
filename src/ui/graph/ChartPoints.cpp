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

// Draws a chart's points as one item and finds the point under the cursor. SetPoints stores the
// values and has Place map them to positions in the chart; painting, the thinned line and the
// cursor search all work from those positions, so Place has to run again when the values or the
// plot area change. The hover handlers pass the cursor to PointAt and emit a signal only when its
// answer differs from the last.
constexpr qreal DiamondHalf = 4.5; // the scatter series' diamond of 9 pixels

QPolygonF Diamond(const QPointF& at) {
    return QPolygonF{{at.x(), at.y() - DiamondHalf},
                     {at.x() + DiamondHalf, at.y()},
                     {at.x(), at.y() + DiamondHalf},
                     {at.x() - DiamondHalf, at.y()}};
}

} // namespace

TChartPoints::TChartPoints(QChart* chart, QAbstractSeries* line, const QPen& linePen)
    : QGraphicsObject(chart), chart_(chart), line_(line), linePen_(linePen) {
    setZValue(9); // over the series, under the marks
    // Graphics items get no hover events by default; without this the two hover handlers would not
    // be called.
    setAcceptHoverEvents(true);
    connect(chart, &QChart::plotAreaChanged, this, &TChartPoints::Place);
}

void TChartPoints::SetPoints(QList<QPointF> values, const QColor& colour, bool drawn) {
    values_ = std::move(values);
    colour_ = colour;
    drawn_ = drawn;
    // An index into the old values means nothing in the new ones. No signal goes out here, but the
    // next move over a point emits one even if its index is the same as before.
    hovered_ = -1;
    Place();
}

// The chart's own mapping is linear between the plot's corners; computed once here rather
// than asked of the chart for every point.
void TChartPoints::Place() {
    // Has to come before plot_ changes, since boundingRect is computed from it and the scene must
    // still know the old area.
    prepareGeometryChange();
    plot_ = chart_->plotArea();
    // Pixel y grows downwards, so the lowest values are at the bottom left. With x from 0 to 100
    // on a plot 400 wide, xScale is 4 and a value of 25 lands 100 pixels right of the left edge.
    const QPointF low = chart_->mapToValue(plot_.bottomLeft(), line_);
    const QPointF high = chart_->mapToValue(plot_.topRight(), line_);
    const qreal xScale = plot_.width() / (high.x() - low.x());
    const qreal yScale = plot_.height() / (high.y() - low.y());
    positions_.resize(values_.size());
    for (qsizetype i = 0; i < values_.size(); ++i)
        positions_[i] = {plot_.left() + (values_[i].x() - low.x()) * xScale,
                         plot_.bottom() - (values_[i].y() - low.y()) * yScale};
    update();
}

// A binary search finds the first point not too far left, and the scan stops at the first too far
// right, so both depend on positions_ ascending in x.
qsizetype TChartPoints::PointAt(const QPointF& at) const {
    // A diamond holds the points within MarkPointRadius of its centre in the sum of both
    // distances.
    const auto from =
        std::lower_bound(positions_.begin(), positions_.end(), at.x() - MarkPointRadius,
                         [](const QPointF& p, qreal x) { return p.x() < x; });
    qsizetype nearest = -1;
    qreal nearestDistance = MarkPointRadius;
    for (auto p = from; p != positions_.end() && p->x() <= at.x() + MarkPointRadius; ++p) {
        const qreal distance = (*p - at).manhattanLength();
        // A distance equal to the radius still counts, and among equally near points the last one
        // wins.
        if (distance <= nearestDistance) {
            nearestDistance = distance;
            nearest = p - positions_.begin();
        }
    }
    return nearest;
}

// Within one pixel column the line only runs up and down: its first, lowest, highest and
// last points there draw the same pixels as all of them.
QPolygonF TChartPoints::Line() const {
    QPolygonF line;
    qsizetype first = 0;
    while (first < positions_.size()) {
        const qreal column = std::round(positions_[first].x());
        qsizetype last = first, low = first, high = first;
        while (last + 1 < positions_.size() && std::round(positions_[last + 1].x()) == column) {
            ++last;
            if (positions_[last].y() < positions_[low].y())
                low = last;
            if (positions_[last].y() > positions_[high].y())
                high = last;
        }
        // low and high are taken in index order so that the line keeps its direction. For y of 50,
        // 80, 20, 60, 55 in one column, the indices are 0, 1, 2 and 4. A column with a single
        // point names it four times, and the check below appends it once.
        for (const qsizetype i : {first, std::min(low, high), std::max(low, high), last})
            if (line.isEmpty() || line.constLast() != positions_[i])
                line.append(positions_[i]);
        first = last + 1;
    }
    return line;
}

QRectF TChartPoints::boundingRect() const {
    // The margin lets a point on the plot's edge be found from just outside it, though painting is
    // clipped to the plot.
    return plot_.adjusted(-MarkPointRadius, -MarkPointRadius, MarkPointRadius, MarkPointRadius);
}

void TChartPoints::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!drawn_ || positions_.isEmpty())
        return;
    painter->setClipRect(plot_);
    painter->setPen(linePen_);
    painter->drawPolyline(Line());
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(colour_);
    // Diamonds on one pixel would only paint over each other.
    const auto width = static_cast<qsizetype>(std::ceil(plot_.width())) + 1;
    // One more than the size, because both edges count: offsets 0 to 400 need 401 cells.
    const auto height = static_cast<qsizetype>(std::ceil(plot_.height())) + 1;
    std::vector<bool> taken(static_cast<std::size_t>(width * height));
    for (const QPointF& p : std::as_const(positions_)) {
        // Rounding a position that is not finite gives no usable cell, so this comes before
        // lround.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        const auto column = static_cast<qsizetype>(std::lround(p.x() - plot_.left()));
        const auto row = static_cast<qsizetype>(std::lround(p.y() - plot_.top()));
        if (column < 0 || column >= width || row < 0 || row >= height)
            continue;
        const auto cell = static_cast<std::size_t>(row * width + column);
        if (taken[cell])
            continue;
        taken[cell] = true;
        painter->drawPolygon(Diamond(p));
    }
}

void TChartPoints::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    const qsizetype index = PointAt(event->pos());
    if (index != hovered_) {
        hovered_ = index;
        emit Hovered(index);
    }
    QGraphicsObject::hoverMoveEvent(event);
}

void TChartPoints::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    // Leaving from empty space stays silent, as -1 was already the last state.
    if (hovered_ != -1) {
        hovered_ = -1;
        emit Hovered(-1);
    }
    QGraphicsObject::hoverLeaveEvent(event);
}
