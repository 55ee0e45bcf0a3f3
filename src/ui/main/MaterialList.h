// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "tables/UMaterials.h"
#include "tables/Ulangs.h"

class TChoiceBox;

// Shows each material's feed velocity with its unit beside its name in the material box's
// drop-down list, in the locale's number format, and widens the list to them. The box's
// text and the entries' names stay the table's; a screen reader reads each with its velocity.
void ListVelocities(TChoiceBox& box, const std::vector<quillmar::TMaterials>& materials,
                    const std::string& unit);
// The box's tooltip: the chosen wire's whole name and velocity, which the closed box may cut
// off, over what the box is.
void ShowMaterialTip(TChoiceBox& box, const quillmar::TLang& lang);
// The most the box widens to as its window grows: as wide as its longest name needs.
void FitMaterialBox(TChoiceBox& box);
