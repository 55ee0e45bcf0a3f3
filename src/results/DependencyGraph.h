// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "results/GroupedNumber.h"
#include "results/SetContents.h"
#include "tables/Ulangs.h"

namespace quillmar {

// The dependency box's items, in order: the Y quantity against the run's number, V1, V2, V3,
// h, n and alpha, then the inputs a series can vary besides: D, L, d and the required
// thickness.
enum class TDependency { Number, V1, V2, V3, h, n, alpha, D, L, d, RequiredThickness };
inline constexpr int DependencyCount = static_cast<int>(TDependency::RequiredThickness) + 1;

// Above this many runs only the points of the smallest and the largest Y get marks; the
// window tells the others' values on hover.
inline constexpr std::size_t MarkedRunsLimit = 40;

// The items' texts, each naming the Y quantity `value` (see GraphValues.h) and the X one.
std::vector<std::string> DependencyItems(const TLang& lang, int value = 0);

// Which colour a point is drawn in; the last two are the system's own colours, which only
// the window knows.
enum class TPointColour { Fuchsia, Green, Blue, MenuHighlight, HotTrack };

// What the mark beside a point shows.
enum class TMarkStyle { Value, LabelAndValue };

struct TGraphPoint {
    double x = 0.0;
    double y = 0.0;    // the run's Y quantity
    int number = 0;    // the run's number in the set
    std::string label; // "№" + the run's number + ":"
    TPointColour colour = TPointColour::Fuchsia;
    std::string mark; // the text of its mark, in the mark style; empty for a point left unmarked
};

// One group's points on the graph.
struct TGraphLine {
    std::size_t group = 0; // its index in the set's groups
    std::string name;      // the group's name, for the legend
    // Its place in the window's colours of lines, the same whichever groups are shown; -1
    // when it is the only line, which keeps the item's own look.
    int colour = -1;
    std::size_t first = 0; // its points in the graph's
    std::size_t count = 0;
};

struct TGraphTick {
    double value = 0.0;
    std::string text;
};

struct TGraphAxis {
    std::string title;
    double min = 0.0;
    double max = 1.0;
    std::vector<TGraphTick> ticks;
};

struct TDependencyGraph {
    std::string title;
    TGraphAxis left;
    TGraphAxis bottom;
    TMarkStyle markStyle = TMarkStyle::LabelAndValue;
    // Line after line, each in ascending x; runs of equal x keep their order in the set.
    std::vector<TGraphPoint> points;
    std::vector<TGraphLine> lines; // the shown groups that have points, in the set's order
    bool legend = false;           // more than one line: each named beside the plot
};

// What the graph window shows for the set: the quantity `value` (see GraphValues.h), each run's
// under its own assumptions, against the dependency box's item (-1 when none is selected, which
// plots nothing), a line for each group `shown` holds true for, with its texts in `lang` and its
// numbers written with the locale's separators. Runs without a value are left out. Above
// MarkedRunsLimit points in all only a point of the smallest and one of the largest Y carry a
// mark.
TDependencyGraph BuildDependencyGraph(const TSetContents& set, const std::vector<bool>& shown,
                                      int item, const TLang& lang,
                                      const TNumberSeparators& separators, int value = 0);
// The same for runs without their groups, as one line.
TDependencyGraph BuildDependencyGraph(const std::vector<TTakes>& takes, int item, const TLang& lang,
                                      const TNumberSeparators& separators, int value = 0);

} // namespace quillmar
