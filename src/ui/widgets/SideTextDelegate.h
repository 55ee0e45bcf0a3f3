// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// The room kept between a list entry's text and its side text.
constexpr int SideTextGap = 16;

// Draws each entry of a list with a second text right-aligned beside its own: a material's
// feed velocity beside its name, which tells apart two materials of the same name. The side
// texts are kept here, not in the list's entries, whose change would reset an editable combo
// box's text.
class TSideTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // One for each entry, in order.
    void SetSideTexts(QStringList texts) { texts_ = std::move(texts); }
    QString SideText(int row) const { return texts_.value(row); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QStringList texts_;
};
