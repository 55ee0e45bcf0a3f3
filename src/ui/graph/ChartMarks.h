// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QGraphicsObject>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "graph/MarkPlacement.h"

class QAbstractSeries;
class QChart;

// A text beside a point of the chart, joined to it by a short line.
struct TMark {
    QPointF value; // the point, in the series' values
    QString text;
};

// The marks of one series. Qt Charts has no per-point label text, so the marks are drawn
// here, placed by PlaceMarks, and placed again whenever the plot area moves.
class TChartMarks : public QGraphicsObject {
    Q_OBJECT
public:
    // line: the series whose points the marks belong to, drawn as a line through them.
    TChartMarks(QChart* chart, QAbstractSeries* line);

    void SetMarks(QList<TMark> marks);
    QStringList Texts() const;
    // Where each mark's box stands, in chart coordinates.
    QList<QRectF> Boxes() const;
    // Each mark's arrow, from its point to its box, in chart coordinates.
    QList<QLineF> Arrows() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void Place();

    QChart* chart_;
    QAbstractSeries* line_;
    QFont font_;
    QList<TMark> marks_;
    QList<TMarkPlace> places_;
    QRectF bounds_;
};
