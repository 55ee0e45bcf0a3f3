// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quillmar {

// The interface languages' ISO 639-1 codes, in the order of FillLangs: what a set file stores,
// what --lang takes and what TLang::Code holds.
inline constexpr std::array<std::string_view, 2> LangCodes{"ru", "en"};

// The index of the language with this code; nothing for a text that is none of them.
constexpr std::optional<int> LangIndexOf(std::string_view code) {
    for (std::size_t i = 0; i < LangCodes.size(); ++i)
        if (LangCodes[i] == code)
            return static_cast<int>(i);
    return std::nullopt;
}

// The code of the language at index; an index of no language stands for the first.
constexpr std::string_view LangCode(int index) {
    return index > 0 && static_cast<std::size_t>(index) < LangCodes.size()
               ? LangCodes[static_cast<std::size_t>(index)]
               : LangCodes[0];
}

} // namespace quillmar
