// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SideTextDelegate.h"

#include <QPainter>

namespace {

// As the entry's own text keeps from the list's left edge.
constexpr int RightMargin = 4;

} // namespace

void TSideTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // The base class goes first, as its background and selection would cover a side text drawn
    // before it.
    QStyledItemDelegate::paint(painter, option, index);
    // A row beyond the stored texts yields an empty string, so it is drawn as a plain entry.
    const QString side = SideText(index.row());
    if (side.isEmpty())
        return;
    const bool selected = option.state & QStyle::State_Selected;
    // The view uses the same painter for other entries, so the font and pen have to be put back.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(option.rect.adjusted(0, 0, -RightMargin, 0),
                      Qt::AlignRight | Qt::AlignVCenter, side);
    painter->restore();
}

QSize TSideTextDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString side = SideText(index.row());
    // A side text 40 pixels wide adds 16 + 40 + 4 = 60 to the entry's own width.
    if (!side.isEmpty())
        size.rwidth() += SideTextGap + option.fontMetrics.horizontalAdvance(side) + RightMargin;
    return size;
}
