// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/LineColours.h"

#include <array>
#include <cstdio>

namespace quillmar {

namespace {

// Maps a line's colour index onto a fixed palette, as a number or as page text.
constexpr std::array<std::uint32_t, 8> Colours = {0x1F77B4, 0xD62728, 0x2CA02C, 0xFF7F0E,
                                                  0x9467BD, 0x8C564B, 0xE377C2, 0x17BECF};

} // namespace

std::uint32_t LineColour(int index) {
    const auto size = static_cast<int>(Colours.size());
    // The second modulo brings a negative index into range: -1 % 8 is -1, plus 8 is 7, the last
    // colour.
    return Colours[static_cast<std::size_t>(((index % size) + size) % size)];
}

std::string LineColourText(int index) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(LineColour(index)));
    return text;
}

} // namespace quillmar
