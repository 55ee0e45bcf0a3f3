/*
 * Widens a combo box's drop-down list to its longest entry, so that the list can be wider than the
 * box itself.
 */
#include "DropDownWidth.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>

namespace {

// Room the list leaves around an entry's text.
constexpr int TextPadding = 8;

} // namespace

void FitDropDownWidth(QComboBox& box) {
    const QFontMetrics metrics(box.font());
    int width = 0;
    for (int i = 0; i < box.count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(box.itemText(i)) + TextPadding);
    if (box.width() >= width)
        return;
    // A list that scrolls gives up part of its width to the scroll bar.
    if (box.maxVisibleItems() < box.count())
        width += box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box);
    box.view()->setMinimumWidth(width);
}
