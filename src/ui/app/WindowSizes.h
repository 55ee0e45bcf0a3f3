// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QSettings;
class QWidget;

// Window sizes kept between sessions, each window's under its object name. A size restored is
// no smaller than the window's minimum nor larger than its screen's free area, and the window
// keeps its centre; with nothing kept, the window keeps the size it has.
void RestoreSize(QWidget* window, const QSettings& settings);
// The same for a size kept elsewhere; an invalid one changes nothing.
void RestoreSize(QWidget* window, QSize size);
// The size a window has, or had before it was maximised.
QSize KeptSize(const QWidget* window);
void KeepSize(const QWidget* window, QSettings& settings);
