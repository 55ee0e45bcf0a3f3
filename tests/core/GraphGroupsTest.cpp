// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"

#include "results/DependencyGraph.h"
#include "results/GraphValues.h"
#include "results/ResultSet.h"

using namespace quillmar;

namespace {

const std::vector<TLang> Langs = FillLangs();
const TNumberSeparators Dot{".", ","};
constexpr int ItemN = static_cast<int>(TDependency::n);

// The shaft worked by hand in the check's and the plan's tests: D 100, L 200, d 5, n 100,
// Δ 0.5, V1 3.18 of row 0 steel; its best mode α 84, h 78.5.
TTakes Shaft() {
    TTakes t = Take(3.18, 15.7, 0.398, 100, 84, 78.5, 0.49993);
    t.pogreshnost = 0.0144;
    t.D = 100;
    t.L = 200;
    t.d = 5;
    t.deltaRequired = 0.5;
    return t;
}

// Runs added one by one, then a series over n of three runs, as the window's set holds them.
TResultSet& TwoGroups(TResultSet& set) {
    set.Add(Take(1, 1, 1, 90, 1, 1, 0.5));
    set.Add(Take(1, 1, 1, 70, 1, 1, 0.6));
    const std::size_t series = set.AddGroup({"n 50…150 / 50"});
    set.Append({Take(1, 1, 1, 150, 1, 1, 0.3), Take(1, 1, 1, 50, 1, 1, 0.4),
                Take(1, 1, 1, 100, 1, 1, 0.2)},
               series);
    return set;
}

std::vector<double> Xs(const TDependencyGraph& g, const TGraphLine& line) {
    std::vector<double> xs;
    for (std::size_t i = line.first; i < line.first + line.count; ++i)
        xs.push_back(g.points[i].x);
    return xs;
}

} // namespace

TEST(GraphGroups, EachShownGroupIsALineOfItsOwnWithItsName) {
    TResultSet set;
    TwoGroups(set);
    TDependencyGraph g =
        BuildDependencyGraph(set.Contents(), set.ShownGroups(), ItemN, Langs[1], Dot);
    ASSERT_EQ(g.lines.size(), 2u);
    EXPECT_TRUE(g.legend);
    EXPECT_EQ(g.lines[0].name, "Added");
    EXPECT_EQ(g.lines[1].name, "n 50…150 / 50");
    EXPECT_EQ(g.lines[0].colour, 0);
    EXPECT_EQ(g.lines[1].colour, 1);
    EXPECT_EQ(Xs(g, g.lines[0]), (std::vector<double>{70, 90}));
    EXPECT_EQ(Xs(g, g.lines[1]), (std::vector<double>{50, 100, 150}));
    // The runs keep their numbers in the set, and the axes hold both lines.
    EXPECT_EQ(g.points[2].number, 4);
    EXPECT_LE(g.bottom.min, 50);
    EXPECT_GE(g.bottom.max, 150);

    // Hidden, a group is absent; the other keeps its colour but, alone, draws as a graph of
    // one group does: no legend, the item's own look.
    set.SetGroupShown(0, false);
    g = BuildDependencyGraph(set.Contents(), set.ShownGroups(), ItemN, Langs[0], Dot);
    ASSERT_EQ(g.lines.size(), 1u);
    EXPECT_FALSE(g.legend);
    EXPECT_EQ(g.lines[0].colour, -1);
    EXPECT_EQ(g.points.size(), 3u);
    for (const TGraphPoint& p : g.points)
        EXPECT_GE(p.number, 3);
    set.SetGroupShown(1, false);
    g = BuildDependencyGraph(set.Contents(), set.ShownGroups(), ItemN, Langs[0], Dot);
    EXPECT_TRUE(g.lines.empty() && g.points.empty());
}

// A set built only by Add is one line, as the graph was before groups, its points the same as
// those of the runs without their groups.
TEST(GraphGroups, OneGroupIsOneLineWithoutALegend) {
    TResultSet set;
    for (const double n : {120.0, 60.0, 90.0})
        set.Add(Take(1, 1, 1, n, 1, 1, n / 100));
    const TDependencyGraph g =
        BuildDependencyGraph(set.Contents(), set.ShownGroups(), ItemN, Langs[0], Dot);
    ASSERT_EQ(g.lines.size(), 1u);
    EXPECT_FALSE(g.legend);
    EXPECT_EQ(g.lines[0].colour, -1);
    EXPECT_EQ(g.lines[0].name, "Добавленные");
    const TDependencyGraph plain = BuildDependencyGraph(set.Takes(), ItemN, Langs[0], Dot);
    ASSERT_EQ(plain.points.size(), g.points.size());
    for (std::size_t i = 0; i < g.points.size(); ++i) {
        EXPECT_EQ(g.points[i].x, plain.points[i].x);
        EXPECT_EQ(g.points[i].mark, plain.points[i].mark);
    }
}

// Showing a group is a choice of the view: told, but nothing unsaved and no new revision.
TEST(GraphGroups, ShowingAGroupChangesNothingOfTheSet) {
    TResultSet set;
    TwoGroups(set);
    set.MarkSaved(set.Revision());
    int told = 0, viewTold = 0;
    set.SetListener([&](const TSetChange&) { ++told; });
    set.SetViewListener([&] { ++viewTold; });
    const std::uint64_t revision = set.Revision();
    set.SetGroupShown(1, false);
    set.SetGroupShown(1, false);
    EXPECT_FALSE(set.GroupShown(1));
    EXPECT_EQ(viewTold, 1);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(set.Revision(), revision);
    EXPECT_FALSE(set.Unsaved());
    // A new group is shown; a reset shows every group again.
    EXPECT_TRUE(set.GroupShown(set.AddGroup({"D 50"})));
    set.Clear();
    EXPECT_EQ(set.ShownGroups(), std::vector<bool>{true});
}

// The check's and the plan's quantities of the shaft worked by hand; a run without an accepted
// mode has no check, one with no diameter no plan, and none has a cost without a price.
TEST(GraphGroups, CheckAndPlanQuantitiesAndRunsLeftOut) {
    enum { SpotWidth = 7, Passes, Wire, PlanRpm, PlanTime, Cost };
    TTakes shaft = Shaft();
    EXPECT_NEAR(*GraphValueOf(shaft, SpotWidth), 5 + 157 * std::tan(84 * M_PI / 180), 1e-9);
    EXPECT_EQ(*GraphValueOf(shaft, Passes), 4);
    EXPECT_NEAR(*GraphValueOf(shaft, Wire), 0.354, 0.001);
    EXPECT_NEAR(*GraphValueOf(shaft, PlanRpm), 50.15, 0.005);
    EXPECT_NEAR(*GraphValueOf(shaft, PlanTime), 4.387, 0.0005);
    EXPECT_FALSE(GraphValueOf(shaft, Cost));
    TCheckAssumptions a;
    a.price = 450;
    shaft.Assumptions = a;
    EXPECT_NEAR(*GraphValueOf(shaft, Cost), 0.4404 * 450, 0.05);

    TTakes noMode = shaft;
    noMode.pogreshnost = 100;
    TTakes noPlan = shaft;
    noPlan.D = 0;
    for (const int value : {SpotWidth, Passes, Wire})
        EXPECT_FALSE(GraphValueOf(noMode, value)) << value;
    for (const int value : {PlanRpm, PlanTime, Cost})
        EXPECT_FALSE(GraphValueOf(noPlan, value)) << value;

    // Left out of the line rather than drawn at 0; each run's assumptions are the ones used.
    TResultSet set;
    set.Add(shaft);
    set.Add(noMode);
    set.Add(noPlan);
    TDependencyGraph g =
        BuildDependencyGraph(set.Contents(), set.ShownGroups(), 0, Langs[1], Dot, Passes);
    ASSERT_EQ(g.points.size(), 2u);
    EXPECT_EQ(g.points[0].number, 1);
    EXPECT_EQ(g.points[1].number, 3);
    EXPECT_EQ(g.left.title, "Passes N");
    g = BuildDependencyGraph(set.Contents(), set.ShownGroups(), 0, Langs[0], Dot, Cost);
    ASSERT_EQ(g.points.size(), 2u);
    EXPECT_EQ(g.points[1].number, 2);
    EXPECT_NEAR(g.points[0].y, 0.4404 * 450, 0.05);
    EXPECT_EQ(g.left.title, "Стоимость, всего");
    EXPECT_EQ(GraphValueItems(Langs[1]).size(), std::size_t(GraphValueCount));
}
