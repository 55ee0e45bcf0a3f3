// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quillmar {

// The separators of the user's locale that a grouped number is written with.
struct TNumberSeparators {
    std::string decimal = ".";
    std::string group = ",";
};

// The picture "#,##0.####": thousands grouped, at least one integer digit, at most four
// decimals and no trailing zeros, e.g. 1,234.5 and 0.0001. The value is first taken to its
// 15 significant digits and then rounded half away from zero, so 0.00005 reads 0.0001.
std::string FormatGrouped(double x, const TNumberSeparators& separators);

} // namespace quillmar
