// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmar {

// A text of the language table with "%1" to "%9" replaced by the values in turn, wherever
// they stand, in one pass: a value that itself holds "%2" (a file's or a group's name) stays
// as it is. A mark with no value stays too.
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& values);

} // namespace quillmar
