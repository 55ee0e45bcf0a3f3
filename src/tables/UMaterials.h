// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace quillmar {

// One spraying wire and the feed velocity the mode search uses as V1.
struct TMaterials {
    std::string Name;
    double Velocity = 0.0;
};

// The eight wires the program knows, in the order the material box lists them:
// the box's selected index addresses this list directly.
std::vector<TMaterials> FillMaterials();

} // namespace quillmar
