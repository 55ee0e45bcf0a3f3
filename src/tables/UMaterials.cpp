// SPDX-License-Identifier: GPL-3.0-or-later
#include "UMaterials.h"

namespace quillmar {

std::vector<TMaterials> FillMaterials() {
    // Rows 3 and 4 share a name on purpose: the same wire at two feed velocities.
    // In rows 6 and 7 "X" and "T" are Latin letters and "Н" is Cyrillic.
    return {
        {"ПП-Нп-14ст", 3.18},   {"ПП-Нп-18Х1Г1М", 3.18},  {"ПП-Нп-200Х15С1ГРТ", 3.18},
        {"ПП-Нп-30Х4Г2М", 2.1}, {"ПП-Нп-30Х4Г2М", 3.18},  {"CuAl8", 4.6},
        {"X18Н10T", 6.5},       {"X18Н10T + CuAl8", 5.6},
    };
}

} // namespace quillmar
