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

// One line of the graph: its points in ascending x and its look.
struct TChartLine {
    QList<QPointF> values;
    QPen pen;
    QColor colour; // of its diamonds
};

// A graph's lines and diamonds when it has many points or several lines, drawn in one pass,
// and the point under the cursor at any size. Qt's scatter series makes a graphics item of
// every point, which takes seconds past a few thousand, and its line series outlines the whole
// line for the cursor; here a point costs its position, a line keeps at most four points a
// pixel column, and a pixel that already holds a diamond is not drawn again.
class TChartPoints : public QGraphicsObject {
    Q_OBJECT
public:
    // axes: a series attached to the chart's axes, for the chart's mapping of values.
    TChartPoints(QChart* chart, QAbstractSeries* axes);

    // drawn: whether the lines and diamonds are drawn here; either way the points are found
    // under the cursor.
    void SetLines(QList<TChartLine> lines, bool drawn);
    // A line as drawn, in chart coordinates.
    QPolygonF Line(qsizetype line = 0) const;
    // The point whose diamond holds `at`, in chart coordinates, the nearest when several do:
    // its index in the lines' points one line after another, or -1.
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
    QAbstractSeries* axes_;
    QList<TChartLine> lines_;
    // Each line's points in chart coordinates, ascending in x as its values are.
    QList<QList<QPointF>> positions_;
    bool drawn_ = false;
    QRectF plot_;
    qsizetype hovered_ = -1;
};
