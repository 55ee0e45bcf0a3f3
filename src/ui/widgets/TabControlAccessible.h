// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QWidget;

// A TTabControl as a screen reader sees it: its tabs followed by its pages, the widgets it
// holds, which a tab bar's own interface would hide.
QAccessibleInterface* TabControlAccessible(QWidget* bar);
