#pragma once

#include <initializer_list>

class QLineEdit;
class QPushButton;
class QWidget;

// Enter or keypad Enter in any of fields presses button, when it is enabled.
void ClickOnEnter(QPushButton* button, std::initializer_list<QLineEdit*> fields);

// Escape closes window, as it closes a dialog.
void CloseOnEscape(QWidget* window);
