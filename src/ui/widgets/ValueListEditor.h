// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableWidget>

// A red that reads on a view's base, light or dark, for what the process cannot do.
QColor WarningColour(const QPalette& palette);
// The sign beside a figure out of range.
QIcon WarningSign();

// A two-column key/value grid without title row: the key column drawn like a header, rows
// selected whole. With no header to grab, the user resizes the key column by dragging the line
// between the columns; the value column takes the rest of the width.
class TValueListEditor : public QTableWidget {
    Q_OBJECT
public:
    explicit TValueListEditor(QWidget* parent);

    void AppendRow(const QString& key, const QString& value);
    // Ctrl+C copies the selected rows as "key<Tab>value" lines, or the current row when none is
    // selected.
    void CopyRowsOnCtrlC();
    // The key column as wide as its keys, the grid as tall as its rows and hidden without any,
    // each cell's text in its tooltip for a value cut off at the edge.
    void FitRows();
    // A red that reads on the grid's base, light or dark, for what the process cannot do.
    QColor WarningColour() const;
    // Marks a row's value as out of range: in that red, with a warning sign before it, which
    // tells it apart without the colour.
    void Warn(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool OnColumnLine(const QPoint& pos) const;

    // Where the key column's right edge was grabbed, or nothing while not dragging it.
    int dragOffset_ = -1;
};
