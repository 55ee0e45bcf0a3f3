// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextPattern.h"

namespace quillmar {

std::string FillPattern(std::string_view pattern, const std::vector<std::string>& values) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // For a next below '1' the subtraction wraps to a huge index; the range test on next
        // rejects it first.
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            text += values[index];
            // Steps over the digit, so "%12" gives the first value followed by "2".
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace quillmar
