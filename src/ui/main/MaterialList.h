// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "tables/UMaterials.h"

class QComboBox;

// Shows each material's feed velocity with its unit beside its name in the material box's
// drop-down list, in the locale's number format, and widens the list to them. The box's
// text and the entries' names stay the table's.
void ListVelocities(QComboBox& box, const std::vector<quillmar::TMaterials>& materials,
                    const std::string& unit);
