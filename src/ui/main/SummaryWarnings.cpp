// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/SummaryWarnings.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "app/QtText.h"
#include "widgets/ValueListEditor.h"

namespace {

// Draws a warning sign in the value column, tells its text on hover and emits SignClicked on a
// click. Mark stores each text on its value item; painting, tooltip and click read it there and
// take an empty one as no sign. They share SignIn for the place, so the area that reacts is the
// area drawn.
constexpr int ValueColumn = 1;
// Kept on the value item, so a new run's rows start without one.
constexpr int WarningRole = Qt::UserRole + 1;
constexpr int SignSize = 14;
constexpr int SignMargin = 3;

// A square at the cell's right end, centred in its height. QRect's right() is the last pixel
// inside, hence the + 1: a cell 100 wide and 20 high at 0, 0 gives a sign of 14 at 83, 3, with
// three pixels free to its right. A cell 12 high shrinks it to 10.
QRect SignIn(const QRect& cell) {
    const int size = std::min(SignSize, cell.height() - 2);
    return {cell.right() - SignMargin - size + 1, cell.top() + (cell.height() - size) / 2, size,
            size};
}

} // namespace

TSummaryWarnings::TSummaryWarnings(TValueListEditor* grid)
    : QStyledItemDelegate(grid), grid_(grid) {
    // The view does not own a delegate set for a column; the grid keeps it as its parent.
    grid->setItemDelegateForColumn(ValueColumn, this);
}

void TSummaryWarnings::Mark(const std::array<std::string, 6>& warnings) {
    // Rows past the texts keep what they had, and an empty text clears an earlier warning.
    for (int row = 0; row < grid_->rowCount() && row < static_cast<int>(warnings.size()); ++row)
        if (QTableWidgetItem* item = grid_->item(row, ValueColumn))
            // Said by a screen reader with the value, as the sign shows it.
            for (const int role : {WarningRole, int(Qt::AccessibleDescriptionRole)})
                item->setData(role, Q(warnings[static_cast<std::size_t>(row)]));
}

QString TSummaryWarnings::WarningOf(int row) const {
    const QTableWidgetItem* item = grid_->item(row, ValueColumn);
    return item ? item->data(WarningRole).toString() : QString();
}

QRect TSummaryWarnings::SignRect(int row) const {
    if (WarningOf(row).isEmpty())
        return {};
    // A warning was found, so the row's item exists.
    return SignIn(grid_->visualItemRect(grid_->item(row, ValueColumn)));
}

void TSummaryWarnings::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The cell first, so that the sign lies over it.
    QStyledItemDelegate::paint(painter, option, index);
    if (index.data(WarningRole).toString().isEmpty())
        return;
    const QStyle* style = option.widget ? option.widget->style() : nullptr;
    if (style)
        style->standardIcon(QStyle::SP_MessageBoxWarning).paint(painter, SignIn(option.rect));
}

bool TSummaryWarnings::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    const QString warning = index.data(WarningRole).toString();
    if (event->type() == QEvent::ToolTip && !warning.isEmpty() &&
        SignIn(option.rect).contains(event->pos())) {
        // The rectangle makes the tooltip vanish once the pointer leaves the sign.
        QToolTip::showText(event->globalPos(), warning, view, SignIn(option.rect));
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool TSummaryWarnings::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease &&
        !index.data(WarningRole).toString().isEmpty()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            SignIn(option.rect).contains(mouse->position().toPoint())) {
            emit SignClicked();
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
