// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ValueListEditor.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyle>

namespace {

// Builds a two-column read-only grid with fixed row heights and replaces the hidden header's
// resizing with its own mouse handling. Rows come from AppendRow, which puts an item in both
// cells; copying, FitRows and Warn dereference those items without a null check, so rows have to
// be added through it. FitRows belongs after the last row is added, since it takes height, key
// width and tooltips from the rows present. The mouse handlers share dragOffset_: while it is zero
// or more, moves resize the key column instead of reaching the table.
constexpr int KeyColumnWidth = 142;
constexpr int RowHeight = 19;
// How near the column line the pointer has to be to grab it.
constexpr int GrabDistance = 2;
constexpr int MinColumnWidth = 8;

} // namespace

TValueListEditor::TValueListEditor(QWidget* parent) : QTableWidget(0, 2, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumSectionSize(MinColumnWidth);
    setColumnWidth(0, KeyColumnWidth);
    // Set before the default size, which Qt keeps within the minimum: a style's larger minimum
    // would otherwise make rows taller than RowHeight.
    verticalHeader()->setMinimumSectionSize(RowHeight);
    // FitRows computes the height as rows times RowHeight, so no row may change its own.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setFocusPolicy(Qt::ClickFocus);
    // Tab leaves the grid; the arrows go along its rows.
    setTabKeyNavigation(false);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // on hovering over the line.
    viewport()->setMouseTracking(true);
}

void TValueListEditor::AppendRow(const QString& key, const QString& value) {
    const int row = rowCount();
    insertRow(row);
    auto* keyItem = new QTableWidgetItem(key);
    // The key column is a fixed column: never selected, shaded like a header.
    keyItem->setFlags(Qt::ItemIsEnabled);
    keyItem->setBackground(palette().button());
    setItem(row, 0, keyItem);
    auto* valueItem = new QTableWidgetItem(value);
    valueItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, 1, valueItem);
}

void TValueListEditor::CopyRowsOnCtrlC() {
    // Fires only while the grid itself has focus, so several grids in a window can each have one.
    // Call this once per grid: two equal shortcuts on it would be ambiguous and activate neither.
    auto* copy = new QShortcut(QKeySequence::Copy, this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] {
        QStringList lines;
        for (int row = 0; row < rowCount(); ++row)
            if (item(row, 1)->isSelected())
                lines << item(row, 0)->text() + '\t' + item(row, 1)->text();
        // The arrows move along the rows without selecting one: the row they stand on.
        if (lines.isEmpty() && currentRow() >= 0)
            lines << item(currentRow(), 0)->text() + '\t' + item(currentRow(), 1)->text();
        // With no row selected or current, the clipboard keeps what it had.
        if (!lines.isEmpty())
            QApplication::clipboard()->setText(lines.join('\n'));
    });
}

void TValueListEditor::FitRows() {
    resizeColumnToContents(0);
    // Three rows in a frame 1 wide give 3 * 19 + 2 = 59.
    setFixedHeight(rowCount() * RowHeight + 2 * frameWidth());
    setVisible(rowCount() > 0);
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < 2; ++column)
            item(row, column)->setToolTip(item(row, column)->text());
}

QColor WarningColour(const QPalette& palette) {
    // Lightness runs from 0 to 255: a white base (255) gets the dark red, a base of 40 the light
    // one.
    return palette.base().color().lightness() < 128 ? QColor(255, 128, 112) : QColor(176, 0, 32);
}

QColor TValueListEditor::WarningColour() const {
    // The :: is needed: inside the class the plain name finds this member, which takes no palette.
    return ::WarningColour(palette());
}

QIcon WarningSign() {
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
}

void TValueListEditor::Warn(int row) {
    QTableWidgetItem* value = item(row, 1);
    value->setForeground(WarningColour());
    value->setIcon(WarningSign());
}

bool TValueListEditor::OnColumnLine(const QPoint& pos) const {
    // With the value column starting at x = 142, x from 140 to 144 counts as on the line, at any
    // height.
    return std::abs(pos.x() - columnViewportPosition(1)) <= GrabDistance;
}

void TValueListEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnColumnLine(event->position().toPoint())) {
        // Keeps the line from jumping to the pointer: grabbed at 143 with a column 142 wide, the
        // offset is 1, and a move to 200 makes the column 199 wide.
        dragOffset_ = event->position().toPoint().x() - columnWidth(0);
        return;
    }
    // Like a header, the key column takes no clicks: they would neither select its row nor
    // leave anything but a focus frame on the key.
    if (columnAt(event->position().toPoint().x()) == 0)
        return;
    QTableWidget::mousePressEvent(event);
}

void TValueListEditor::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (dragOffset_ >= 0) {
        const int widest = viewport()->width() - MinColumnWidth;
        setColumnWidth(0, std::clamp(pos.x() - dragOffset_, MinColumnWidth, widest));
        return;
    }
    if (OnColumnLine(pos))
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
    QTableWidget::mouseMoveEvent(event);
}

void TValueListEditor::mouseReleaseEvent(QMouseEvent* event) {
    // Another button released during a drag goes to the table and leaves the drag running.
    if (dragOffset_ >= 0 && event->button() == Qt::LeftButton) {
        dragOffset_ = -1;
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}
