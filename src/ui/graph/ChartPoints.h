// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

class QAbstractSeries;
class QChart;

// A graph's line and diamonds when it has many points, drawn in one pass, and the point under
// the cursor at any size. Qt's scatter series makes a graphics item of every point, which
// takes seconds past a few thousand, and its line series outlines the whole line for the
// cursor; here a point costs its position, the line keeps at most four points a pixel column,
// and a pixel that already holds a diamond is not drawn again.
class TChartPoints : public QGraphicsObject {
    Q_OBJECT
public:
    // line: the series these points belong to, for the chart's mapping of values; linePen
    // and the diamonds' colour are its look.
    TChartPoints(QChart* chart, QAbstractSeries* line, const QPen& linePen);

    // values: in ascending x. drawn: whether the line and diamonds are drawn here; either way
    // the points are found under the cursor.
    void SetPoints(QList<QPointF> values, const QColor& colour, bool drawn);
    // The line as drawn, in chart coordinates.
    QPolygonF Line() const;
    // The point whose diamond holds `at`, in chart coordinates, the nearest when several do:
    // its index in the values, or -1.
    qsizetype PointAt(const QPointF& at) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // The point the cursor came over, or -1 when it left the last one.
    void Hovered(qsizetype index);

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void Place();

    QChart* chart_;
    QAbstractSeries* line_;
    QList<QPointF> values_;
    QList<QPointF> positions_; // in chart coordinates, ascending in x as the values are
    QPen linePen_;
    QColor colour_;
    bool drawn_ = false;
    QRectF plot_;
    qsizetype hovered_ = -1;
};
