// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "results/DependencyGraph.h"

namespace quillmar {

// What the graph shows, in words, for a reader who cannot see it: what is plotted against
// what and how many points, then each line's name when there are several and its points, each
// with its run's number, X and Y written as the graph's tooltips write them. Past
// MarkedRunsLimit points the rest are counted, not read.
std::string GraphDescription(const TDependencyGraph& graph, const TLang& lang,
                             const TNumberSeparators& separators);

// One point in words, as the description tells it: its run's number, X and Y.
std::string GraphPointText(const TGraphPoint& point, const TLang& lang,
                           const TNumberSeparators& separators);

} // namespace quillmar
