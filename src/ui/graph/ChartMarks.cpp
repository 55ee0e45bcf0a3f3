// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/ChartMarks.h"

#include <QChart>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>

namespace {

// Draws text boxes with arrows to points of a chart's line. SetMarks stores the marks and calls
// Place, which turns their values into chart positions, measures the texts and has PlaceMarks lay
// them out. Place runs again when the plot area changes, and paint only draws the stored layout.
constexpr qreal Padding = 2; // between a box's frame and its text
const QColor BoxFill{255, 255, 225};
const QColor BoxFrame{128, 128, 128};
const QColor ArrowColour{96, 96, 96};

} // namespace

TChartMarks::TChartMarks(QChart* chart, QAbstractSeries* line)
    : QGraphicsObject(chart), chart_(chart), line_(line) {
    setZValue(10); // over the series and the axes
    connect(chart, &QChart::plotAreaChanged, this, &TChartMarks::Place);
}

void TChartMarks::SetMarks(QList<TMark> marks) {
    marks_ = std::move(marks);
    // Kept so that measuring and painting use the same font.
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
    QList<QRectF> boxes;
    for (const TMarkPlace& place : places_)
        boxes.append(place.box);
    return boxes;
}

QList<QLineF> TChartMarks::Arrows() const {
    QList<QLineF> arrows;
    for (const TMarkPlace& place : places_)
        arrows.append(place.arrow);
    return arrows;
}

void TChartMarks::Place() {
    // Must come before bounds_ changes, or the scene keeps a stale area for this item.
    prepareGeometryChange();
    QList<QPointF> anchors;
    QList<QSizeF> sizes;
    const QFontMetricsF metrics(font_);
    for (const TMark& m : marks_) {
        anchors.append(chart_->mapToPosition(m.value, line_));
        // Padding counts on both sides: a text 40 wide and 12 high gets a 44 by 16 box.
        sizes.append(
            {metrics.horizontalAdvance(m.text) + 2 * Padding, metrics.height() + 2 * Padding});
    }
    places_ = PlaceMarks(anchors, sizes, chart_->plotArea());
    bounds_ = QRectF();
    // The arrow's start is given a 1 by 1 size because uniting with a null rectangle would ignore
    // it.
    for (const TMarkPlace& place : std::as_const(places_))
        if (!place.box.isEmpty())
            bounds_ |= place.box | QRectF(place.arrow.p1(), QSizeF(1, 1));
    update();
}

QRectF TChartMarks::boundingRect() const {
    // The margin covers the half of the frame's pen that falls outside the box.
    return bounds_.adjusted(-1, -1, 1, 1);
}

void TChartMarks::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setFont(font_);
    for (qsizetype i = 0; i < places_.size(); ++i) {
        const QRectF& box = places_[i].box;
        if (box.isEmpty())
            continue;
        // The arrow starts at the diamond's edge, leaving the point's colour whole.
        QLineF arrow = places_[i].arrow;
        // A shorter arrow would lie wholly inside the diamond, so none is drawn.
        if (arrow.length() > MarkPointRadius) {
            arrow.setP1(arrow.pointAt(MarkPointRadius / arrow.length()));
            painter->setPen(QPen(ArrowColour, 1));
            painter->drawLine(arrow);
        }
        painter->setPen(QPen(BoxFrame, 1));
        painter->setBrush(BoxFill);
        painter->drawRect(box);
        painter->setPen(Qt::black);
        // Places and marks are paired by index, so skipped boxes must keep their slot in the list.
        painter->drawText(box, Qt::AlignCenter, marks_[i].text);
    }
}
