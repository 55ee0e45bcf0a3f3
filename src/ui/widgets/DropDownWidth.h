// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QComboBox;

// Widens a combo box's drop-down list to its longest entry, with its side text, when the box
// itself is narrower.
void FitDropDownWidth(QComboBox& box);
