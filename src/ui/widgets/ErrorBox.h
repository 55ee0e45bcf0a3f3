// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

// A modal message with the error icon and one OK button.
void ShowErrorBox(QWidget* parent, const QString& text);

// The message for a file that could not be written: its path and the system's error text.
void ShowWriteError(QWidget* parent, const QString& path, const QString& systemText);
