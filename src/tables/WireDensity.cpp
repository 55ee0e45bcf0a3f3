// SPDX-License-Identifier: GPL-3.0-or-later
#include "WireDensity.h"

#include <array>

namespace quillmar {

double WireDensity(int materialIndex) {
    // In the order of the material table.
    constexpr std::array<double, 8> Densities{
        7.85, // ПП-Нп-14ст: low-carbon steel
        7.85, // ПП-Нп-18Х1Г1М: low-alloy Cr-Mn-Mo steel
        7.6,  // ПП-Нп-200Х15С1ГРТ: high-chromium white iron, 2 % C, 15 % Cr
        7.8,  // ПП-Нп-30Х4Г2М: chromium die steel
        7.8,  // the same wire at another feed velocity
        7.7,  // CuAl8: aluminium bronze
        7.9,  // X18Н10T: austenitic Cr-Ni stainless steel
        7.8,  // both wires at once, equal volumes: the mean of 7.9 and 7.7
    };
    if (materialIndex < 0 || materialIndex >= static_cast<int>(Densities.size()))
        return TypedWireDensity;
    return Densities[static_cast<std::size_t>(materialIndex)];
}

} // namespace quillmar
