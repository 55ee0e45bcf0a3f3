// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace quillmar {

// The colour of the graph's line of a group, as 0xRRGGBB, by the line's colour index
// (TGraphLine::colour): colours apart from each other on a white plot, come round again past
// eight, the same in the window, the page and their pictures.
std::uint32_t LineColour(int index);

// The same as "#rrggbb", as a page writes it.
std::string LineColourText(int index);

} // namespace quillmar
