// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

class QLineEdit;

// Puts the focus on the first of fields whose text does not read as a number, with its text
// selected, so that after a conversion error the user starts at a field to mend. Returns it,
// or nothing when every field reads.
QLineEdit* FocusFirstUnreadable(const std::vector<QLineEdit*>& fields,
                                std::string_view decimalSeparator);
