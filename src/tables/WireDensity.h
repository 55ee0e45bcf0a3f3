// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillmar {

// Density of a typed wire feed velocity's wire, which names no alloy: that of steel, g/cm³.
inline constexpr double TypedWireDensity = 7.8;

// The handbook density of the alloy family of a material row, g/cm³ (the README gives the
// source of each figure); TypedWireDensity for -1 or any index the table does not hold.
double WireDensity(int materialIndex);

} // namespace quillmar
