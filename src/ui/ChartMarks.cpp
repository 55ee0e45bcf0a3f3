/*
 * Labels a chart line's points with boxed texts, each tied to its point by an arrow. SetMarks
 * stores the marks and calls Place, which turns chart values into pixel positions and gives each
 * mark the cheapest of twelve candidate boxes; paint then draws from the stored results. The
 * marks, anchors and boxes share one index, so Place rebuilds the last two together. Place runs
 * again whenever the plot area changes, since the pixel positions then move.
 */
#include "ChartMarks.h"

#include <algorithm>
#include <limits>

#include <QChart>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>

namespace {

constexpr qreal ArrowLength = 8;
constexpr qreal Padding = 2;     // between a box's frame and its text
constexpr qreal PointRadius = 5; // half a point's diamond, with a pixel to spare
const QColor BoxFill{255, 255, 225};
const QColor BoxFrame{128, 128, 128};
const QColor ArrowColour{96, 96, 96};

qreal OverlapArea(const QRectF& a, const QRectF& b) {
    const QRectF both = a.intersected(b);
    return both.isEmpty() ? 0 : both.width() * both.height();
}

bool Crosses(const QLineF& segment, const QRectF& box) {
    // A segment lying wholly inside the box meets none of its edges, so the ends are tested first.
    if (box.contains(segment.p1()) || box.contains(segment.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& edge : edges)
        if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// The point of the box nearest to p: where the arrow from p ends.
QPointF Nearest(const QRectF& box, const QPointF& p) {
    // A point inside the box is returned unchanged, which gives an arrow of length zero.
    return {std::clamp(p.x(), box.left(), box.right()), std::clamp(p.y(), box.top(), box.bottom())};
}

// Boxes of the given size beside a point, best first: above it as the usual place, then
// below, to the sides, and stacked higher up for crowded points.
QList<QRectF> Candidates(const QPointF& p, const QSizeF& size) {
    const qreal w = size.width();
    const qreal h = size.height();
    // 8 + 5 = 13 px from the point to a box above it, so 8 px of arrow show beyond the diamond.
    const qreal gap = ArrowLength + PointRadius;
    QList<QRectF> boxes = {
        {p.x() - w / 2, p.y() - gap - h, w, h}, {p.x() - w / 2, p.y() + gap, w, h},
        {p.x() + gap, p.y() - gap - h, w, h},   {p.x() - gap - w, p.y() - gap - h, w, h},
        {p.x() + gap, p.y() + gap, w, h},       {p.x() - gap - w, p.y() + gap, w, h},
        {p.x() + gap, p.y() - h / 2, w, h},     {p.x() - gap - w, p.y() - h / 2, w, h},
    };
    // Each step is a box height plus 2 px: with h = 16 the stacked boxes rise by 18, 36, 54 and 72
    // px.
    for (int k = 1; k <= 4; ++k)
        boxes.append({p.x() - w / 2, p.y() - gap - h - k * (h + 2), w, h});
    return boxes;
}

} // namespace

TChartMarks::TChartMarks(QChart* chart, QAbstractSeries* line)
    : QGraphicsObject(chart), chart_(chart), line_(line) {
    setZValue(10); // over the series and the axes
    connect(chart, &QChart::plotAreaChanged, this, &TChartMarks::Place);
}

void TChartMarks::SetMarks(QList<TMark> marks) {
    marks_ = std::move(marks);
    // Place measures the texts with this font, so it is set first.
    font_ = chart_->font();
    Place();
}

QStringList TChartMarks::Texts() const {
    QStringList texts;
    for (const TMark& m : marks_)
        texts.append(m.text);
    return texts;
}

QList<QRectF> TChartMarks::Boxes() const {
    return boxes_;
}

QList<QPointF> TChartMarks::Anchors() const {
    return anchors_;
}

void TChartMarks::Place() {
    // Qt needs this call before the bounds change, or its scene index keeps the old rectangle.
    prepareGeometryChange();
    anchors_.clear();
    boxes_.clear();
    // All anchors are mapped before any box is chosen, because a box is also charged for covering
    // later points and line segments.
    for (const TMark& m : marks_)
        anchors_.append(chart_->mapToPosition(m.value, line_));

    const QRectF plot = chart_->plotArea();
    const QFontMetricsF metrics(font_);
    bounds_ = QRectF();
    for (qsizetype i = 0; i < marks_.size(); ++i) {
        const QPointF p = anchors_[i];
        const QSizeF size(metrics.horizontalAdvance(marks_[i].text) + 2 * Padding,
                          metrics.height() + 2 * Padding);
        QRectF best;
        qreal bestCost = std::numeric_limits<qreal>::max();
        qreal rank = 0;
        // The inner max keeps the clamp's upper limit from falling below its lower one when a box
        // is wider than the plot.
        for (QRectF box : Candidates(p, size)) {
            // Kept across the plot's width; boxes of the outermost points slide inwards.
            box.moveLeft(std::clamp(box.left(), plot.left(),
                                    std::max(plot.left(), plot.right() - box.width())));
            // The rank, 0 to 11, mostly settles near ties; one square pixel of overlap with
            // another box already costs 10.
            qreal cost = rank++;
            // The area outside the plot is charged: a 50 px wide box reaching 3 px above it costs
            // 10 * 150 = 1500.
            cost += 10 * (box.width() * box.height() - OverlapArea(box, plot));
            // Only boxes already placed count, so earlier marks get the better places.
            for (const QRectF& other : std::as_const(boxes_))
                cost += 10 * OverlapArea(box, other);
            for (qsizetype j = 0; j < anchors_.size(); ++j) {
                const QRectF dot(anchors_[j] - QPointF(PointRadius, PointRadius),
                                 QSizeF(2 * PointRadius, 2 * PointRadius));
                cost += 5 * OverlapArea(box, dot);
                // Successive anchors are taken as joined by the line, so marks must come in the
                // line's order.
                if (j > 0 && Crosses({anchors_[j - 1], anchors_[j]}, box))
                    cost += 40;
            }
            // Strictly less, so the earlier candidate wins a tie.
            if (cost < bestCost) {
                bestCost = cost;
                best = box;
            }
        }
        boxes_.append(best);
        bounds_ |= best;
        // One pixel in size, because a union ignores a null rectangle and the arrow's start would
        // fall outside the bounds.
        bounds_ |= QRectF(p, QSizeF(1, 1));
    }
    update();
}

QRectF TChartMarks::boundingRect() const {
    return bounds_.adjusted(-1, -1, 1, 1);
}

void TChartMarks::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setFont(font_);
    for (qsizetype i = 0; i < boxes_.size(); ++i) {
        const QRectF& box = boxes_[i];
        const QPointF& p = anchors_[i];
        // The arrow starts at the diamond's edge, leaving the point's colour whole.
        QLineF arrow(p, Nearest(box, p));
        // Also keeps the division below from meeting a zero length. An arrow of 13 px starts 5/13
        // of the way along.
        if (arrow.length() > PointRadius) {
            arrow.setP1(arrow.pointAt(PointRadius / arrow.length()));
            painter->setPen(QPen(ArrowColour, 1));
            painter->drawLine(arrow);
        }
        painter->setPen(QPen(BoxFrame, 1));
        painter->setBrush(BoxFill);
        painter->drawRect(box);
        painter->setPen(Qt::black);
        painter->drawText(box, Qt::AlignCenter, marks_[i].text);
    }
}
