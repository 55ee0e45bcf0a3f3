#include "TabControl.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

TTabControl::TTabControl(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
}

void TTabControl::paintEvent(QPaintEvent* event) {
    // The tabs keep the height of their text however tall the control is; the page frame
    // fills the rest and the selected tab opens onto it.
    const int tabsHeight = count() > 0 ? tabRect(0).height() : 0;
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, tabsHeight - overlap, 0, 0);
    frame.shape = shape();
    frame.tabBarSize = QSize(width(), tabsHeight);
    frame.tabBarRect = QRect(0, 0, width(), tabsHeight);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    painter.end();
    QTabBar::paintEvent(event);
}
