// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QApplication;
class QWidget;

// The background of every window: the usual "gradient inactive caption" blue-grey.
inline const QColor FormBackground{215, 228, 242};

// Sets the program-wide font: Tahoma 8 pt (11 px) where the machine has it, else a close
// sans-serif of similar width (Liberation Sans). Letters a font lacks are drawn from a
// fallback font.
void InstallAppLook(QApplication& app);

// Gives a window the form background.
void ApplyFormBackground(QWidget* window);
