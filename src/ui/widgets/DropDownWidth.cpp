// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DropDownWidth.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>

#include "widgets/SideTextDelegate.h"

namespace {

// Room the list leaves around an entry's text.
constexpr int TextPadding = 8;

} // namespace

void FitDropDownWidth(QComboBox& box) {
    const QFontMetrics metrics(box.font());
    // Null for a box with another delegate; its entries are then measured by their own text alone.
    const auto* sides = dynamic_cast<const TSideTextDelegate*>(box.itemDelegate());
    int width = 0;
    for (int i = 0; i < box.count(); ++i) {
        int item = metrics.horizontalAdvance(box.itemText(i)) + TextPadding;
        // A name 100 pixels wide with a side text of 40 needs 100 + 8 + 16 + 40 + 8 = 172.
        if (const QString side = sides ? sides->SideText(i) : QString(); !side.isEmpty())
            item += SideTextGap + metrics.horizontalAdvance(side) + TextPadding;
        width = std::max(width, item);
    }
    if (box.width() >= width)
        return;
    // Not all entries fit at once, so the list needs a scroll bar, whose width would otherwise be
    // taken from the text.
    if (box.maxVisibleItems() < box.count())
        width += box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box);
    box.view()->setMinimumWidth(width);
}
