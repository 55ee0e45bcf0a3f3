// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>

namespace quillmar {

// What std::to_chars(first, last, value, std::chars_format::scientific, precision) writes,
// "d.ddde±XX", the digits correctly rounded (halves to even), for a library that has no
// to_chars for double. Exact integer arithmetic where the value's scaled digits fit in 128
// bits (every value from 10^-8 to 10^30 and more), the C library's %e elsewhere. precision is
// at most 16.
std::to_chars_result ScientificDigits(char* first, char* last, double value, int precision);

} // namespace quillmar
