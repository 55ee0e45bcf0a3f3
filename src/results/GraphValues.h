// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/Takes.h"
#include "solver/ModeCheck.h"
#include "tables/Ulangs.h"

namespace quillmar {

// The quantities the graph can put on its Y axis, in the order of its list: the computed
// thickness (the default), t, h, alpha, V2, V3 and the error, then the check's spot width,
// passes and wire and the plan's n, time and cost.
inline constexpr int GraphValueCount = 13;

// Each quantity's name in the lists.
std::vector<std::string> GraphValueItems(const TLang& lang);

// The run's value of the quantity, the check's and the plan's under the run's own assumptions;
// nothing for a run that has none (no accepted mode, no plan, no price), which the graph leaves
// out.
std::optional<double> GraphValueOf(const TTakes& take, int value);

// The Y axis title, with the unit.
std::string GraphValueTitle(const TLang& lang, int value);

// Of the results the search finds (t, h, alpha, V3), the one whose values over the set spread
// most relative to their size, t on a tie. V2 is n·D/2, the varied input itself over a series
// of n or D, and would always win there; the computed thickness and the error are left out:
// the search accepts only modes within its acceptance limit, so their spread is noise. With a
// group, over that group's runs alone: a series just made, whatever else the set holds.
int MostVaryingValue(const std::vector<TTakes>& takes,
                     std::optional<std::size_t> group = std::nullopt);

} // namespace quillmar
