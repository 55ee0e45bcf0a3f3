// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace quillmar {

// The range of a chart axis and the values its labels stand at, ascending, all inside the
// range. Steps are 1, 2 or 5 times a power of ten and never finer than 0.0001, the finest
// step four-decimal labels can tell apart.
struct TAxisScale {
    double min = 0.0;
    double max = 1.0;
    std::vector<double> ticks;
};

// The first tick is the smallest value itself, not rounded to the step. The range leaves
// `below` times the values' span free under the smallest value and `above` times it over the
// largest.
TAxisScale ScaleFromSmallest(const std::vector<double>& values, int intervals, double below,
                             double above);

// The range leaves `margin` times the values' span free on both sides; ticks stand on
// multiples of the step, and whole-number values get a whole-number step.
TAxisScale ScaleAround(const std::vector<double>& values, int intervals, double margin);

} // namespace quillmar
