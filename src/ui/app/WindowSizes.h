// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QSettings;
class QWidget;

// Window sizes kept between sessions, each window's under its object name. A size restored is
// no smaller than the window's minimum nor larger than its screen's free area, and the window
// keeps its centre; with nothing kept, the window keeps the size it has.
void RestoreSize(QWidget* window, const QSettings& settings);
// The size a window has, or had before it was maximised.
void KeepSize(const QWidget* window, QSettings& settings);
