// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TabControl.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

#include "widgets/Accessible.h"

TTabControl::TTabControl(QWidget* parent) : QTabBar(parent) {
    InstallAccessible();
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
}

void TTabControl::paintEvent(QPaintEvent* event) {
    // The tabs keep the height of their text however tall the control is; the page frame
    // fills the rest, and the selected tab overlaps its top edge to open onto it.
    const int tabsHeight = count() > 0 ? tabRect(0).height() : 0;
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, tabsHeight - overlap, 0, 0);
    frame.shape = shape();
    frame.tabBarSize = QSize(width(), tabsHeight);
    frame.tabBarRect = QRect(0, 0, width(), tabsHeight);
    frame.selectedTabRect = tabRect(currentIndex());
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);

    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    painter.end();
    QTabBar::paintEvent(event);
    // A tab bar is normally only as tall as its tabs, so styles may paint the selected tab
    // beyond its bottom (Fusion does); the page below the strip is drawn again over that.
    painter.begin(this);
    painter.setClipRect(rect().adjusted(0, tabsHeight, 0, 0));
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void TTabControl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier)
        for (QWidget* page : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QAbstractButton*>(page) && page->isVisible()) {
                page->setFocus(Qt::TabFocusReason);
                return;
            }
    QTabBar::keyPressEvent(event);
}
