// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"

#include "results/DependencyGraph.h"
#include "results/GraphDescription.h"
#include "results/GraphValues.h"

using namespace quillmar;

namespace {

// Checks how a set of runs becomes a graph of one quantity against another, the list of items
// offered for it, the choice of the most varying quantity, and the graph told in words. Most tests
// build a graph from the shared runs in Set and compare titles, points, marks and ticks with
// literal text, so the order and values of Set are tied to the tables and strings below. Runs are
// numbered from 1 by their place in the set, while points come sorted by x; a check therefore goes
// back from a point to its run through the label or number, not through the point's index.
const std::vector<TLang> Langs = FillLangs();
const TNumberSeparators Dot{".", ","};

// Three runs whose quantities each come in a different order, and whose n repeats, so
// that every item sorts the runs its own way and equal x show their set order.
const std::vector<TTakes> Set = {
    Take(3.0, 20.5, 0.2, 1200, 45, 150, 0.5),
    Take(1.0, 40.25, 0.1, 600, 30, 75, 1234.56789),
    Take(2.0, 10.0, 0.3, 600, 60, 100, 0.25),
};

// One x quantity to plot Set against, with the points expected for it. The fields x and labels run
// in parallel, so entry i of both describes the same point.
struct ItemCase {
    int item;
    std::vector<double> x;
    std::vector<std::string> labels; // in x order
    // The colour belongs to the item, so all points of one graph share it.
    TPointColour colour;
    // Value expects the bare thickness as the mark; the other style puts the run's label in front
    // of it.
    TMarkStyle style;
    const char* bottomRu;
    const char* bottomEn;
};

// Item 5 covers equal x: runs 2 and 3 both have n = 600 and must stay in set order, ahead of run 1
// with 1200. Item 0 plots against the run number itself, so its marks leave the label out.
const ItemCase ItemCases[] = {
    {0,
     {1, 2, 3},
     {"№1:", "№2:", "№3:"},
     TPointColour::Fuchsia,
     TMarkStyle::Value,
     "Расчет, №",
     "Solving, №"},
    {1,
     {1, 2, 3},
     {"№2:", "№3:", "№1:"},
     TPointColour::Fuchsia,
     TMarkStyle::LabelAndValue,
     "Скорость V1, м/мин",
     "Velocity V1, mpm"},
    {2,
     {10, 20.5, 40.25},
     {"№3:", "№1:", "№2:"},
     TPointColour::Green,
     TMarkStyle::LabelAndValue,
     "Скорость V2, м/мин",
     "Velocity V2, mpm"},
    {3,
     {0.1, 0.2, 0.3},
     {"№2:", "№1:", "№3:"},
     TPointColour::Blue,
     TMarkStyle::LabelAndValue,
     "Скорость V3, м/мин",
     "Velocity V3, mpm"},
    {4,
     {75, 100, 150},
     {"№2:", "№3:", "№1:"},
     TPointColour::MenuHighlight,
     TMarkStyle::LabelAndValue,
     "Расстояние до детали h, мм",
     "Distance h, mm"},
    {5,
     {600, 600, 1200},
     {"№2:", "№3:", "№1:"},
     TPointColour::HotTrack,
     TMarkStyle::LabelAndValue,
     "Скорость вращения детали n, об/мин",
     "Rotation Speed n, rpm"},
    {6,
     {30, 45, 60},
     {"№2:", "№1:", "№3:"},
     TPointColour::Blue,
     TMarkStyle::LabelAndValue,
     "Угол распыления α°",
     "Spray angle α°"},
};

// Finds the thickness of the run a label names. The sign takes several bytes in UTF-8, so its size
// is measured rather than taken as 1; stoi then stops at the colon. "№2:" gives 2, hence Set[1]
// and 1234.56789. A label without a number throws and fails the test.
double DeltaOf(const std::string& label) {
    const int number = std::stoi(label.substr(std::string("№").size()));
    return Set.at(static_cast<std::size_t>(number - 1)).delta;
}

// Expected mark text for the three thicknesses of Set only; a different value would fall through
// to the last string. 1234.56789 is rounded to four decimals, and the trailing space is part of
// the mark.
std::string ValueText(double delta) {
    return delta == 0.5 ? "0.5 " : delta == 0.25 ? "0.25 " : "1,234.5679 ";
}

TEST(BuildDependencyGraph, EachItemPlotsTheSetInAscendingX) {
    for (const ItemCase& c : ItemCases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        for (int lang : {0, 1}) {
            // The index into Langs decides the expected titles: 0 is Russian, 1 is English. Points
            // and marks must come out the same in both.
            const TDependencyGraph g = BuildDependencyGraph(Set, c.item, Langs[lang], Dot);
            EXPECT_EQ(g.bottom.title, lang == 0 ? c.bottomRu : c.bottomEn);
            EXPECT_EQ(g.markStyle, c.style);
            // Stops here on a wrong count, since the loop below indexes g.points by the expected
            // size.
            ASSERT_EQ(g.points.size(), c.x.size());
            for (std::size_t i = 0; i < c.x.size(); ++i) {
                const TGraphPoint& p = g.points[i];
                EXPECT_DOUBLE_EQ(p.x, c.x[i]);
                EXPECT_EQ(p.label, c.labels[i]);
                // Looking y up through the label proves that x, label and y stayed together when
                // the runs were sorted.
                EXPECT_DOUBLE_EQ(p.y, DeltaOf(p.label));
                EXPECT_EQ(p.colour, c.colour);
                const std::string value = ValueText(p.y);
                // For item 1 the first point is run 2, so its mark is "№2: 1,234.5679 "; for item
                // 0 the same run is marked "1,234.5679 ".
                EXPECT_EQ(p.mark, c.style == TMarkStyle::Value ? value : p.label + " " + value);
            }
        }
    }
}

TEST(BuildDependencyGraph, TitlesFollowTheLanguage) {
    const TDependencyGraph ru = BuildDependencyGraph(Set, 0, Langs[0], Dot);
    EXPECT_EQ(ru.title, "График зависимости");
    EXPECT_EQ(ru.left.title, "Толщина покрытия Δ, мм");
    const TDependencyGraph en = BuildDependencyGraph(Set, 0, Langs[1], Dot);
    EXPECT_EQ(en.title, "Graph of the Dependence");
    EXPECT_EQ(en.left.title, "Thickness Δ, mm");
}

TEST(BuildDependencyGraph, OneRunIsPointOneWithItsValueOnly) {
    // With a single run the smallest and largest x are equal, so the axis has no span to divide;
    // exactly one tick, at the run's number, is expected.
    const TDependencyGraph g = BuildDependencyGraph({Set[0]}, 0, Langs[0], Dot);
    ASSERT_EQ(g.points.size(), 1u);
    EXPECT_DOUBLE_EQ(g.points[0].x, 1);
    EXPECT_EQ(g.points[0].label, "№1:");
    EXPECT_EQ(g.points[0].mark, "0.5 ");
    ASSERT_EQ(g.bottom.ticks.size(), 1u);
    EXPECT_EQ(g.bottom.ticks[0].text, "1");
}

// Rotation speeds near the largest double: short labels in the general format, within range.
TEST(BuildDependencyGraph, HugeValuesGetShortTickLabels) {
    // Written out in full, 1e308 takes 309 digits, so the limit of 20 characters together with the
    // E tells the exponent form from the plain one.
    const TDependencyGraph g = BuildDependencyGraph(
        {Take(3.0, 20.5, 0.2, 1e308, 45, 150, 0), Take(3.0, 20.5, 0.2, 1.5e308, 45, 150, 0)}, 5,
        Langs[1], Dot);
    ASSERT_FALSE(g.bottom.ticks.empty());
    for (const TGraphTick& t : g.bottom.ticks) {
        EXPECT_LE(t.text.size(), 20u) << t.text;
        EXPECT_NE(t.text.find('E'), std::string::npos) << t.text;
    }
    EXPECT_LE(g.bottom.min, 1e308);
    EXPECT_GE(g.bottom.max, 1.5e308);
}

TEST(BuildDependencyGraph, NothingToPlotKeepsTheVelocityTitle) {
    // Covers no selection, the run number and two ordinary items: with an empty set the item makes
    // no difference to the bottom title, which is not the one item 1 has when there are runs.
    for (int item : {-1, 0, 3, 6}) {
        SCOPED_TRACE("item " + std::to_string(item));
        const TDependencyGraph empty = BuildDependencyGraph({}, item, Langs[0], Dot);
        EXPECT_TRUE(empty.points.empty());
        EXPECT_EQ(empty.bottom.title, "Скорость V1, м/c");
        EXPECT_EQ(empty.title, "График зависимости");
    }
    // No item selected plots nothing even with runs in the set.
    const TDependencyGraph none = BuildDependencyGraph(Set, -1, Langs[1], Dot);
    EXPECT_TRUE(none.points.empty());
    EXPECT_EQ(none.bottom.title, "Velocity V1, mps");
}

TEST(BuildDependencyGraph, NumbersUseTheLocaleSeparators) {
    // Item 5 sorts the runs 2, 3, 1, so points[0] is run 2 with 1234.56789 and points[2] is run 1
    // with 0.5. Both separators must reach the marks.
    const TDependencyGraph g = BuildDependencyGraph(Set, 5, Langs[0], {",", "\u00A0"});
    EXPECT_EQ(g.points[2].mark, "№1: 0,5 ");
    EXPECT_EQ(g.points[0].mark, "№2: 1\u00A0234,5679 ");
    // The axis spans 600 to 1200, so a tick at 1000 is the one looked for: ticks below 1000 have
    // no group to separate and would prove nothing.
    bool grouped = false;
    for (const TGraphTick& t : g.bottom.ticks)
        grouped = grouped || t.text == "1\u00A0000";
    EXPECT_TRUE(grouped);
}

TEST(BuildDependencyGraph, AxesHoldEveryPointAndLabelTheirTicks) {
    for (const ItemCase& c : ItemCases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        const TDependencyGraph g = BuildDependencyGraph(Set, c.item, Langs[1], Dot);
        // The thickness axis is labelled from the smallest thickness itself, which stands a
        // little above the axis's start.
        ASSERT_FALSE(g.left.ticks.empty());
        // The smallest thickness in Set is 0.25. The axis must begin below it while the first
        // label is still 0.25.
        EXPECT_LT(g.left.min, 0.25);
        EXPECT_EQ(g.left.ticks.front().text, "0.25");
        for (const TGraphPoint& p : g.points) {
            // The comparisons are strict, so the points with the smallest and largest values must
            // not lie on the edge of the plot.
            EXPECT_GT(p.x, g.bottom.min);
            EXPECT_LT(p.x, g.bottom.max);
            EXPECT_GT(p.y, g.left.min);
            EXPECT_LT(p.y, g.left.max);
        }
        for (const TGraphTick& t : g.bottom.ticks)
            EXPECT_EQ(t.text, FormatGrouped(t.value, Dot));
    }
}

TEST(DependencyItems, ElevenItemsNamingTheYQuantity) {
    // Without a second argument the Y quantity is the thickness, value 0. The place in the list is
    // the item number BuildDependencyGraph takes: [5] is n and [10] the required thickness.
    const std::vector<std::string> ru = DependencyItems(Langs[0]);
    const std::vector<std::string> expected = {"Δ, Расчет №", "Δ, V1", "Δ, V2",     "Δ, V3",
                                               "Δ, h",        "Δ, n",  "Δ, α",      "Δ, D",
                                               "Δ, L",        "Δ, d",  "Δ, Δ треб."};
    EXPECT_EQ(ru, expected);
    EXPECT_EQ(DependencyItems(Langs[1])[0], "Δ, Solving №");
    EXPECT_EQ(DependencyItems(Langs[1], 6)[10], "Accuracy, Δ req.");
    EXPECT_EQ(DependencyItems(Langs[0], 1)[5], "t, n");
    EXPECT_EQ(ru.size(), std::size_t(DependencyCount));
}

// Each Y quantity plots its own field under its own title; the inputs' items plot the inputs.
TEST(BuildDependencyGraph, YQuantitiesAndInputItems) {
    // A copy, so that the fields filled in below do not leak into the tests that share Set.
    std::vector<TTakes> set = Set;
    for (std::size_t i = 0; i < set.size(); ++i) {
        set[i].D = 100 + 10 * double(i);
        // L falls as D rises (300, 290, 280), so plotting against L has to reverse the runs, while
        // d is 5 for all three and makes every x equal.
        set[i].L = 300 - 10 * double(i);
        set[i].d = 5;
        set[i].deltaRequired = 0.5 + double(i);
        set[i].pogreshnost = 0.1 * double(i);
    }
    const struct {
        int value;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        double (*y)(const TTakes&);
        const char* titleRu;
    } values[] = {
        {0, [](const TTakes& t) { return t.delta; }, "Толщина покрытия Δ, мм"},
        {1, [](const TTakes& t) { return t.t; }, "Время t, мин"},
        {2, [](const TTakes& t) { return t.h; }, "Расстояние до детали h, мм"},
        {3, [](const TTakes& t) { return t.alpha; }, "Угол распыления α°"},
        {4, [](const TTakes& t) { return t.V2; }, "Скорость V2, м/мин"},
        {5, [](const TTakes& t) { return t.V3; }, "Скорость V3, м/мин"},
        {6, [](const TTakes& t) { return t.pogreshnost; }, "Погрешность, %"},
    };
    for (const auto& v : values) {
        const TDependencyGraph g = BuildDependencyGraph(set, 0, Langs[0], Dot, v.value);
        EXPECT_EQ(g.left.title, v.titleRu);
        // The number is 1-based, hence the minus one. Exact equality is meant: the plotted y is
        // the run's field itself, not a rounded figure.
        for (const TGraphPoint& p : g.points)
            EXPECT_EQ(p.y, v.y(set[std::size_t(p.number - 1)])) << v.value;
    }
    const struct {
        int item;
        double (*x)(const TTakes&);
        const char* bottomEn;
    } inputs[] = {
        {7, [](const TTakes& t) { return t.D; }, "Workpiece D, mm"},
        {8, [](const TTakes& t) { return t.L; }, "Part Length L, mm"},
        {9, [](const TTakes& t) { return t.d; }, "Nozzle Diam d, mm"},
        {10, [](const TTakes& t) { return t.deltaRequired; }, "Required Thickness Δ, mm"},
    };
    for (const auto& in : inputs) {
        // The last argument, 1, puts t on the Y axis, so each input item is tried with a quantity
        // other than the default thickness.
        const TDependencyGraph g = BuildDependencyGraph(set, in.item, Langs[1], Dot, 1);
        EXPECT_EQ(g.bottom.title, in.bottomEn);
        ASSERT_EQ(g.points.size(), 3u);
        for (std::size_t k = 0; k < g.points.size(); ++k) {
            EXPECT_EQ(g.points[k].x, in.x(set[std::size_t(g.points[k].number - 1)]));
            EXPECT_EQ(g.points[k].y, set[std::size_t(g.points[k].number - 1)].t);
            if (k > 0)
                EXPECT_LE(g.points[k - 1].x, g.points[k].x);
        }
    }
}

// Up to 40 runs every point has its mark; above, only one of the smallest and one of the
// largest Y.
TEST(BuildDependencyGraph, AboveFortyRunsOnlyTheExtremesAreMarked) {
    for (const std::size_t count : {std::size_t{40}, std::size_t{41}, std::size_t{1000}}) {
        std::vector<TTakes> set;
        // As 7 and 13 share no factor, i * 7 % 13 passes through 0 to 12 in every 13 runs. Both
        // extremes therefore repeat: with 41 runs the smallest, 0.5, comes at i = 0, 13, 26 and
        // 39, and still just one of them may be marked.
        for (std::size_t i = 0; i < count; ++i)
            set.push_back(Take(1, 1, 1, double(i), 1, 1, 0.5 + 0.001 * double((i * 7) % 13)));
        const TDependencyGraph g = BuildDependencyGraph(set, 5, Langs[1], Dot);
        std::vector<const TGraphPoint*> marked;
        for (const TGraphPoint& p : g.points)
            if (!p.mark.empty())
                marked.push_back(&p);
        if (count <= MarkedRunsLimit) {
            EXPECT_EQ(marked.size(), count);
            continue;
        }
        ASSERT_EQ(marked.size(), 2u) << count;
        // The marked points come in x order, so either may be the smaller. The expected maximum
        // repeats the arithmetic used to fill the set, which lets the doubles compare exactly.
        EXPECT_EQ(std::min(marked[0]->y, marked[1]->y), 0.5);
        EXPECT_EQ(std::max(marked[0]->y, marked[1]->y), 0.5 + 0.001 * 12);
    }
}

// The result of the search that spreads most relative to its size; t when none spreads more.
TEST(MostVaryingValue, LargestRelativeSpreadOfAFoundResultTOnATie) {
    // An empty set and a single run have no spread at all and fall back to 1, which is t.
    EXPECT_EQ(MostVaryingValue({}), 1);
    EXPECT_EQ(MostVaryingValue({Set[0]}), 1);
    // V2 runs 10 to 40.25, spreading most, but it is n·D/2, not found by the search; V3
    // spreads next.
    EXPECT_EQ(MostVaryingValue(Set), 5);
    // The angle moves by 1 in 81 while h halves from 150 to 75, so h, value 2, wins.
    std::vector<TTakes> hMoves = {Take(1, 10, 0.2, 60, 80, 150, 0.5),
                                  Take(1, 10, 0.2, 60, 81, 75, 0.5)};
    EXPECT_EQ(MostVaryingValue(hMoves), 2);
    // A series over n: V2 follows n, t and V3 stay, the angle moves most.
    std::vector<TTakes> overN;
    for (const double n : {50.0, 100.0, 150.0}) {
        // For n of 50, 100 and 150 the angle is 20, 10 and 6.67, while h only goes 80, 85, 90.
        overN.push_back(Take(3.18, n * 50, 15.7, n, 1000 / n, 75 + n / 10, 0.5));
        overN.back().t = 12.7;
    }
    EXPECT_EQ(MostVaryingValue(overN), 3);
    // The same series after runs of other jobs, which took less time: over the whole set t
    // spreads most, over the series' own group still the angle.
    std::vector<TTakes> withJobs = hMoves;
    // Taken by value, so the group is set on the copy and overN keeps its own for the last case.
    for (TTakes take : overN) {
        take.Group = 1;
        withJobs.push_back(take);
    }
    EXPECT_EQ(MostVaryingValue(withJobs), 1);
    // The second argument limits the comparison to the runs of that group.
    EXPECT_EQ(MostVaryingValue(withJobs, 1), 3);
    // Where nothing of the search moves, t.
    for (TTakes& take : overN)
        take.alpha = take.h = 30;
    // V2 still goes from 2500 to 7500 here, which shows again that it is left out of the choice.
    EXPECT_EQ(MostVaryingValue(overN), 1);
}

} // namespace

// The graph in words: what against what and how many points, then each point as its tooltip
// tells it; past the marked runs the rest are counted.
TEST(GraphDescription, TellsEachPointUpToTheMarkedRuns) {
    const TDependencyGraph graph = BuildDependencyGraph(Set, 0, Langs[1], Dot);
    const std::string text = GraphDescription(graph, Langs[1], Dot);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              graph.left.title + " against " + graph.bottom.title + ": 3 points");
    // A point's line is its label, x, then y: run 2 plotted against its number gives x = 2 and its
    // thickness in the separators passed in.
    EXPECT_NE(text.find("\n№2: 2; 1,234.5679"), std::string::npos) << text;
    EXPECT_EQ(GraphDescription(BuildDependencyGraph(std::vector<TTakes>{}, 0, Langs[0], Dot),
                               Langs[0], Dot),
              "Точек нет");
    // Five runs more than are told one by one, all equal, so that only their count matters.
    const std::vector<TTakes> many(MarkedRunsLimit + 5, Set[0]);
    const std::string long_ =
        GraphDescription(BuildDependencyGraph(many, 0, Langs[1], Dot), Langs[1], Dot);
    // One line break stands before each point told and one before the closing count, hence the
    // limit plus one; the text does not end with a break.
    EXPECT_EQ(std::count(long_.begin(), long_.end(), '\n'), long(MarkedRunsLimit) + 1);
    EXPECT_TRUE(long_.ends_with("and 5 points more")) << long_;
}
