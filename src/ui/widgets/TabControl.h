// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabBar>

// A tab strip over a framed page area that holds its pages as child widgets. Unlike a
// QTabWidget it never shows or hides the pages itself: its owner decides that on a tab
// change. To a screen reader it is a list of its tabs followed by its pages, which a tab bar
// alone would hide; Down on the strip goes into the page shown.
class TTabControl : public QTabBar {
    Q_OBJECT
public:
    explicit TTabControl(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
