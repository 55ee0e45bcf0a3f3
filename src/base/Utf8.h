// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quillmar {

// The first code point of text when it starts with a well-formed one (no overlong form, no
// surrogate, nothing above U+10FFFF), and its length in bytes.
std::optional<std::pair<char32_t, std::size_t>> FirstCodePoint(std::string_view text);

// Appends the UTF-8 form of a code point (one FirstCodePoint reads back).
void AppendUtf8(std::string& out, char32_t point);

// A C0 or C1 control character, or DEL.
bool IsControl(char32_t c);

} // namespace quillmar
