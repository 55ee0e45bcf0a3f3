// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quillmar {

// Text as the content or an attribute value of HTML or SVG: the characters markup gives a
// meaning (& < > " ') written as references, everything else as it is.
std::string Escaped(std::string_view text);

} // namespace quillmar
