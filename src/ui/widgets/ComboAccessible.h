// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QWidget;

// A combo box as a screen reader sees it: named by its accessible name, its label's text,
// where Qt's own interface names it on this platform by the text it holds, which it gives as
// its value.
QAccessibleInterface* ComboAccessible(QWidget* box);
