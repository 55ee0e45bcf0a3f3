// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;

// Enter or keypad Enter in any of fields presses button, when it is enabled.
void ClickOnEnter(QPushButton* button, const std::vector<QLineEdit*>& fields);

// Escape closes window, as it closes a dialog.
void CloseOnEscape(QWidget* window);
