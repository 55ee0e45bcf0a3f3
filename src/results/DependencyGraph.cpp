// SPDX-License-Identifier: GPL-3.0-or-later
#include "DependencyGraph.h"

#include <algorithm>
#include <cmath>

#include "results/AxisScale.h"
#include "results/GraphValues.h"
#include "solver/NumberText.h"

namespace quillmar {

namespace {

// Label spacing for the fixed-size chart: about 40 pixels a step up the thickness axis and
// 60 along the bottom one.
constexpr int LeftIntervals = 5;
constexpr int BottomIntervals = 6;
// Room above the highest point for its mark, below the lowest for its diamond, and beside
// the outermost ones for half a mark.
constexpr double MarkHeadroom = 0.25;
constexpr double PointFootroom = 0.06;
constexpr double MarkMargin = 0.125;

// One row per dependency item: how to take X from a run, how its points look and what the bottom
// axis is called. The members are plain function pointers, so a row's lambdas can capture nothing;
// whatever they need has to come in as an argument. The run's number is passed beside the run
// because it is its place in the set.
struct TItem {
    double (*x)(const TTakes& take, int number);
    TPointColour colour;
    TMarkStyle markStyle;
    std::string (*bottomTitle)(const TLang& lang);
};

// Build indexes this table with the item's number, so the rows must keep the order of TDependency
// and of the texts in DependencyItems. A missing row would still compile, leaving null function
// pointers at the end for Build to call.
const TItem Items[DependencyCount] = {
    {[](const TTakes&, int number) { return double(number); }, TPointColour::Fuchsia,
     TMarkStyle::Value, [](const TLang& l) { return l.Reports[TReport::Solving] + ", №"; }},
    {[](const TTakes& t, int) { return t.V1; }, TPointColour::Fuchsia, TMarkStyle::LabelAndValue,
     [](const TLang& l) { return l.Reports[TReport::Velocity] + " V1, " + l.Units[TUnit::Mpm]; }},
    {[](const TTakes& t, int) { return t.V2; }, TPointColour::Green, TMarkStyle::LabelAndValue,
     [](const TLang& l) { return l.Reports[TReport::Velocity] + " V2, " + l.Units[TUnit::Mpm]; }},
    {[](const TTakes& t, int) { return t.V3; }, TPointColour::Blue, TMarkStyle::LabelAndValue,
     [](const TLang& l) { return l.Reports[TReport::Velocity] + " V3, " + l.Units[TUnit::Mpm]; }},
    {[](const TTakes& t, int) { return t.h; }, TPointColour::MenuHighlight,
     TMarkStyle::LabelAndValue,
     [](const TLang& l) {
         return l.GroupCaptions[TGroupCaption::Distance] + ", " + l.Units[TUnit::Mm];
     }},
    {[](const TTakes& t, int) { return t.n; }, TPointColour::HotTrack, TMarkStyle::LabelAndValue,
     [](const TLang& l) { return l.Reports[TReport::Rpm] + ", " + l.Units[TUnit::Rpm]; }},
    {[](const TTakes& t, int) { return t.alpha; }, TPointColour::Blue, TMarkStyle::LabelAndValue,
     [](const TLang& l) { return l.Reports[TReport::SprayAngle] + l.Units[TUnit::Degree]; }},
    {[](const TTakes& t, int) { return t.D; }, TPointColour::Green, TMarkStyle::LabelAndValue,
     [](const TLang& l) { return l.Reports[TReport::Diameter] + ", " + l.Units[TUnit::Mm]; }},
    {[](const TTakes& t, int) { return t.L; }, TPointColour::Blue, TMarkStyle::LabelAndValue,
     [](const TLang& l) { return l.Reports[TReport::Length] + ", " + l.Units[TUnit::Mm]; }},
    {[](const TTakes& t, int) { return t.d; }, TPointColour::Fuchsia, TMarkStyle::LabelAndValue,
     [](const TLang& l) { return l.Reports[TReport::Nozzle] + ", " + l.Units[TUnit::Mm]; }},
    {[](const TTakes& t, int) { return t.deltaRequired; }, TPointColour::MenuHighlight,
     TMarkStyle::LabelAndValue,
     [](const TLang& l) { return l.TableColumns[TTableColumn::RequiredThickness]; }},
};

// Past 15 digits a grouped label only pads the digits a double holds with zeros, and near the
// largest double it runs to 400 characters: such ticks read in the general format, 1E308.
std::string TickText(double value, const TNumberSeparators& separators) {
    // The magnitude is compared, so -1e15 is treated like 1e15. Infinities and NaN fail the test
    // as well and take the general format.
    return std::fabs(value) < 1e15 ? FormatGrouped(value, separators)
                                   : Fmt(value, separators.decimal);
}

// Pairs each tick's position with its text, while the limits come from the scale unchanged.
TGraphAxis Axis(std::string title, const TAxisScale& scale, const TNumberSeparators& separators) {
    TGraphAxis axis{std::move(title), scale.min, scale.max, {}};
    for (double value : scale.ticks)
        axis.ticks.push_back({value, TickText(value, separators)});
    return axis;
}

} // namespace

// The index is checked by at(): a value past the end of the list throws std::out_of_range, and so
// does a negative one, which the cast turns into a huge index. GraphValueTitle, in contrast, falls
// back to the thickness for such numbers.
std::vector<std::string> DependencyItems(const TLang& lang, int value) {
    const std::string y = GraphValueItems(lang).at(static_cast<std::size_t>(value)) + ", ";
    // An entry's position here is the item number that BuildDependencyGraph takes, so the order
    // has to match the rows of Items.
    std::vector<std::string> items{lang.Reports[TReport::Solving] + " №",
                                   "V1",
                                   "V2",
                                   "V3",
                                   "h",
                                   "n",
                                   "α",
                                   "D",
                                   "L",
                                   "d",
                                   lang.GraphValues[TGraphValueText::RequiredThickness]};
    // Each text names Y before X: with value 0 the second item reads "Δ, V1".
    for (std::string& item : items)
        item.insert(0, y);
    return items;
}

namespace {

// The points of each shown group, as a line of its own.
void AddLines(TDependencyGraph& graph, const TItem& it, const std::vector<TTakes>& takes,
              const std::vector<TRunGroup>& groups, const std::vector<bool>& shown,
              const TLang& lang, int value) {
    // A run whose group number has no entry is counted in group 0 rather than dropped. That needs
    // at least one group, so the lambda may only be called after the check for an empty list
    // below.
    const auto groupOf = [&](const TTakes& take) {
        return take.Group < groups.size() ? take.Group : 0;
    };
    if (groups.empty())
        return;
    // Indices are gathered instead of runs, because a point's number comes from the run's place in
    // the whole set, not within its group. Going through the takes in order also keeps each
    // group's indices ascending.
    std::vector<std::vector<std::size_t>> runs(groups.size());
    for (std::size_t i = 0; i < takes.size(); ++i)
        runs[groupOf(takes[i])].push_back(i);
    // For example, groups with 3, 0 and 2 runs get the colours 0, none and 1: an empty group uses
    // none up.
    int colour = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (runs[g].empty())
            continue;
        // Counted over every group with runs, so that hiding one leaves the others' colours.
        const int lineColour = colour++;
        // A group beyond the end of `shown` counts as hidden, so a short vector is never read past
        // its end.
        if (g >= shown.size() || !shown[g])
            continue;
        // The line starts where the points gathered so far end; its count stays 0 until its own
        // points have been added.
        TGraphLine line{g, GroupName(groups[g], lang), lineColour, graph.points.size(), 0};
        for (const std::size_t i : runs[g]) {
            // A run without a value leaves a gap in the numbers and does not shift the later ones:
            // if run 2 has none, the points are still numbered 1 and 3.
            const std::optional<double> y = GraphValueOf(takes[i], value);
            if (!y)
                continue;
            // Numbers start at 1, one more than the index.
            const int number = static_cast<int>(i) + 1;
            graph.points.push_back({it.x(takes[i], number),
                                    *y,
                                    number,
                                    "№" + std::to_string(number) + ":",
                                    it.colour,
                                    {}});
        }
        // The points of a line lie together in graph.points, so first and count are enough to find
        // them. When nothing was added the line is dropped, and the next one starts at the same
        // place.
        line.count = graph.points.size() - line.first;
        if (line.count == 0)
            continue;
        // The iterator is taken only now, since adding points could have moved the vector's
        // storage.
        const auto begin = graph.points.begin() + static_cast<std::ptrdiff_t>(line.first);
        // Only this line's own stretch is sorted, up to the current end, so the ranges of earlier
        // lines stay valid. The sort must be stable to keep runs of equal x in the order of the
        // set.
        std::stable_sort(begin, graph.points.end(),
                         [](const TGraphPoint& a, const TGraphPoint& b) { return a.x < b.x; });
        graph.lines.push_back(std::move(line));
    }
    // Lines with points decide this, not groups marked as shown: two shown groups of which one has
    // no values give a single line and no legend.
    graph.legend = graph.lines.size() > 1;
    if (!graph.legend)
        for (TGraphLine& line : graph.lines)
            line.colour = -1;
}

// Gathers the points first, then writes their marks, and last fits both axes to them. The marks
// wait until all lines are in, because their number decides which points get one.
TDependencyGraph Build(const std::vector<TTakes>& takes, const std::vector<TRunGroup>& groups,
                       const std::vector<bool>& shown, int item, const TLang& lang,
                       const TNumberSeparators& separators, int value) {
    TDependencyGraph graph;
    graph.title = lang.Reports[TReport::GraphTitle];
    // The velocity title stays when nothing is plotted.
    std::string bottomTitle = lang.Reports[TReport::Velocity] + " V1, " + lang.Units[TUnit::Mps];

    // Any item outside the table, not just -1, and an empty set skip this block. The graph then
    // has no points or lines, but its title and both axes are still filled in.
    if (item >= 0 && item < DependencyCount && !takes.empty()) {
        const TItem& it = Items[item];
        graph.markStyle = it.markStyle;
        bottomTitle = it.bottomTitle(lang);
        // Each run gives at most one point, so this room is enough for all of them.
        graph.points.reserve(takes.size());
        AddLines(graph, it, takes, groups, shown, lang, value);
        // For run 3 with a Y of 12.5 and a decimal point, the mark is "12.5 " in the Value style
        // and "№3: 12.5 " in the LabelAndValue style.
        const auto mark = [&](TGraphPoint& p) {
            p.mark = FormatGrouped(p.y, separators) + " ";
            if (it.markStyle == TMarkStyle::LabelAndValue)
                p.mark = p.label + " " + p.mark;
        };
        // The limit is inclusive: 40 points are all marked, 41 get only two marks. An empty list
        // also goes this way, so the iterators in the other branch always point at real points.
        if (graph.points.size() <= MarkedRunsLimit) {
            for (TGraphPoint& p : graph.points)
                mark(p);
        } else {
            // Among equal values minmax_element picks the first smallest and the last largest, so
            // even if every Y is the same, two different points are marked.
            const auto [low, high] = std::minmax_element(
                graph.points.begin(), graph.points.end(),
                [](const TGraphPoint& a, const TGraphPoint& b) { return a.y < b.y; });
            mark(*low);
            mark(*high);
        }
    }

    // The scales see only the plotted points, so hiding a group or leaving out runs without a
    // value can change both axes.
    std::vector<double> xs, ys;
    xs.reserve(graph.points.size());
    ys.reserve(graph.points.size());
    for (const TGraphPoint& p : graph.points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    graph.left =
        Axis(GraphValueTitle(lang, value),
             ScaleFromSmallest(ys, LeftIntervals, PointFootroom, MarkHeadroom), separators);
    graph.bottom =
        Axis(std::move(bottomTitle), ScaleAround(xs, BottomIntervals, MarkMargin), separators);
    return graph;
}

} // namespace

// `shown` is matched to set.groups by index.
TDependencyGraph BuildDependencyGraph(const TSetContents& set, const std::vector<bool>& shown,
                                      int item, const TLang& lang,
                                      const TNumberSeparators& separators, int value) {
    return Build(set.takes, set.groups, shown, item, lang, separators, value);
}

// A single default group, marked as shown, takes in every run whatever its group number, as
// AddLines puts unknown numbers into group 0. At most one line results, so there is no legend and
// the item's own colours stay.
TDependencyGraph BuildDependencyGraph(const std::vector<TTakes>& takes, int item, const TLang& lang,
                                      const TNumberSeparators& separators, int value) {
    return Build(takes, {TRunGroup{}}, {true}, item, lang, separators, value);
}

} // namespace quillmar
