// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "results/ResultSet.h"
#include "tables/Ulangs.h"

using quillmar::TResultSet;
using quillmar::TRunGroup;
using quillmar::TSetContents;
using quillmar::TTakes;

namespace {

TTakes RunAt(double n) {
    return Take(3.18, 0.083, 0.398, n, 84, 78.5, 0.4999);
}

std::vector<double> Rpms(const TResultSet& set) {
    std::vector<double> rpms;
    for (const TTakes& take : set.Takes())
        rpms.push_back(take.n);
    return rpms;
}

// Counts the listener's calls and keeps the last change told.
struct TCounted {
    TResultSet set;
    int told = 0;
    quillmar::TSetChange last;
    TCounted() {
        set.SetListener([this](const quillmar::TSetChange& change) {
            ++told;
            last = change;
        });
    }
};

using TKind = quillmar::TSetChange::TKind;

} // namespace

// What each change does to the runs, to the unsaved mark and to the listener.
TEST(ResultSet, EveryChangeIsToldAndMarksWhatIsUnsaved) {
    TCounted c;
    EXPECT_FALSE(c.set.Unsaved());
    c.set.Add(RunAt(100));
    EXPECT_TRUE(c.set.Unsaved());
    c.set.Append({RunAt(110), RunAt(120)});
    EXPECT_EQ(Rpms(c.set), (std::vector<double>{100, 110, 120}));
    EXPECT_EQ(c.told, 2);

    c.set.Append(std::vector<TTakes>{}); // nothing finished in this batch
    EXPECT_EQ(c.told, 2);

    c.set.Replace({RunAt(130)}); // a file opened in place of the set is saved as it stands
    EXPECT_FALSE(c.set.Unsaved());
    EXPECT_EQ(Rpms(c.set), std::vector<double>{130});
    c.set.Append({RunAt(140)}); // a file's runs added to it are not
    EXPECT_TRUE(c.set.Unsaved());

    c.set.Clear();
    EXPECT_TRUE(c.set.Empty());
    EXPECT_FALSE(c.set.Unsaved());
    EXPECT_EQ(c.told, 5);

    // What a set gathered by merging hands over, leaving it as new.
    c.set.AddGroup({"n 1…2 / 1"});
    c.set.Append({RunAt(150)}, 1);
    c.set.SetGroupShown(1, false);
    const TSetContents released = c.set.Release();
    EXPECT_EQ(released.takes.size(), 1u);
    EXPECT_EQ(released.groups.size(), 2u);
    EXPECT_EQ(c.set.Contents(), TSetContents{});
    EXPECT_EQ(c.set.ShownGroups(), std::vector<bool>{true});
    EXPECT_FALSE(c.set.Unsaved());
    EXPECT_EQ(c.told, 7);
}

// A write covers the set as it was copied: runs added meanwhile stay unsaved.
TEST(ResultSet, SavedOnlyWhenNothingChangedSinceTheCopyWritten) {
    TCounted c;
    c.set.Add(RunAt(100));
    const auto copied = c.set.Revision();
    c.set.Add(RunAt(110));
    c.set.MarkSaved(copied);
    EXPECT_TRUE(c.set.Unsaved());
    c.set.MarkSaved(c.set.Revision());
    EXPECT_FALSE(c.set.Unsaved());
    EXPECT_EQ(c.told, 3);
    c.set.MarkSaved(c.set.Revision()); // nothing left to mark
    EXPECT_EQ(c.told, 3);
}

TEST(ResultSet, RemovedRunGoesBackWhereItWas) {
    TCounted c;
    c.set.Replace({RunAt(100), RunAt(110), RunAt(120)});
    auto removed = c.set.Remove(1);
    EXPECT_EQ(Rpms(c.set), (std::vector<double>{100, 120}));
    EXPECT_TRUE(c.set.Unsaved());
    EXPECT_EQ(removed.takes.at(0).n, 110);
    c.set.Restore(std::move(removed));
    EXPECT_EQ(Rpms(c.set), (std::vector<double>{100, 110, 120}));
    EXPECT_THROW(c.set.Remove(3), std::out_of_range);
    EXPECT_EQ(c.told, 3);

    // Put back after the set shrank, it goes to the end.
    removed = c.set.Remove(2);
    c.set.Remove(1);
    c.set.Restore(std::move(removed));
    EXPECT_EQ(Rpms(c.set), (std::vector<double>{100, 120}));
}

// Several runs go in one change and come back in one, each where it was, with its group and
// note, also after runs were added meanwhile.
TEST(ResultSet, SeveralRunsRemovedAndPutBackTogether) {
    TCounted c;
    c.set.Add(RunAt(100));
    const std::size_t series = c.set.AddGroup({"n 110…130 / 10"});
    EXPECT_EQ(c.told, 1); // an empty group shows nothing
    c.set.Append({RunAt(110), RunAt(120), RunAt(130)}, series);
    c.set.SetNote(2, "shaft 7");
    auto removed = c.set.Remove({3, 1, 2, 3});
    EXPECT_EQ(Rpms(c.set), (std::vector<double>{100}));
    EXPECT_EQ(removed.indices, (std::vector<std::size_t>{1, 2, 3}));
    c.set.Add(RunAt(140));
    c.set.Restore(std::move(removed));
    EXPECT_EQ(Rpms(c.set), (std::vector<double>{100, 110, 120, 130, 140}));
    EXPECT_EQ(c.set.Takes()[2].Note, "shaft 7");
    EXPECT_EQ(c.set.Takes()[3].Group, series);
    EXPECT_EQ(c.told, 6);

    EXPECT_THROW(c.set.Remove({0, 5}), std::out_of_range);
    EXPECT_EQ(c.set.Size(), 5u);              // nothing taken out
    c.set.Remove(std::vector<std::size_t>{}); // nothing selected
    EXPECT_EQ(c.told, 6);
}

// Runs added one by one share one group; each series is a group of its own, a repeat of the
// same values too; a file's groups join the set's as groups of their own.
TEST(ResultSet, GroupsOfAddedRunsSeriesAndFiles) {
    const auto langs = quillmar::FillLangs();
    TResultSet set;
    set.Add(RunAt(100));
    const std::size_t first = set.AddGroup({"n 50…60 / 10"});
    set.Append({RunAt(50)}, first);
    set.Append({RunAt(60)}, first); // the same series' next batch
    const std::size_t second = set.AddGroup({"n 50…60 / 10"});
    set.Append({RunAt(50)}, second);
    set.Add(RunAt(200));
    EXPECT_NE(first, second);
    std::vector<std::size_t> groups;
    for (const TTakes& take : set.Takes())
        groups.push_back(take.Group);
    EXPECT_EQ(groups, (std::vector<std::size_t>{0, first, first, second, 0}));
    EXPECT_EQ(GroupName(set.Groups()[0], langs[0]), "Добавленные");
    EXPECT_EQ(GroupName(set.Groups()[0], langs[1]), "Added");
    EXPECT_EQ(GroupName(set.Groups()[first], langs[1]), "n 50…60 / 10");

    // A file of an added run and a series, its assumptions not the set's.
    TSetContents file;
    file.groups.push_back({"D 80…90 / 10"});
    file.takes = {RunAt(1), RunAt(2), RunAt(3)};
    file.takes[0].Group = 1;
    file.takes[1].Group = 0;
    file.takes[2].Group = 1;
    file.nextAssumptions.bandWidth = 30;
    file.takes[1].Assumptions = file.nextAssumptions;
    set.Merge(file);
    ASSERT_EQ(set.Groups().size(), 4u);
    EXPECT_EQ(set.Groups()[3].series, "D 80…90 / 10");
    EXPECT_EQ(set.Takes()[5].Group, 3u);
    EXPECT_EQ(set.Takes()[6].Group, 0u);
    EXPECT_EQ(set.Takes()[7].Group, 3u);
    // Each run keeps its own; the next run is made under the set's.
    EXPECT_EQ(set.AssumptionsOf(5).bandWidth, 50);
    EXPECT_EQ(set.AssumptionsOf(6).bandWidth, 30);
    EXPECT_EQ(set.NextAssumptions().bandWidth, 50);

    // Into an empty set, as a restore after a crash, the next run's come too.
    TResultSet restored;
    restored.Merge(file);
    EXPECT_EQ(restored.NextAssumptions().bandWidth, 30);
    EXPECT_TRUE(restored.Unsaved());

    restored.Load(file);
    EXPECT_EQ(restored.Contents(), file);
    EXPECT_FALSE(restored.Unsaved());
    restored.Clear();
    EXPECT_EQ(restored.Groups().size(), 1u);
    EXPECT_EQ(restored.NextAssumptions().bandWidth, 30);
}

// A note or a run's assumptions that change are a change like any other; one typed again as it
// was is none, and the next run's assumptions change no run.
TEST(ResultSet, NotesAndAssumptionsCountAsUnsaved) {
    TCounted c;
    c.set.Replace({RunAt(100), RunAt(110)});
    c.set.SetNote(1, "");
    EXPECT_FALSE(c.set.Unsaved());
    c.set.SetNote(1, "для вала");
    EXPECT_TRUE(c.set.Unsaved());
    EXPECT_EQ(c.set.Takes()[1].Note, "для вала");
    // Told as the one run's note, so a list shows that cell again and nothing else.
    EXPECT_EQ(c.last.kind, TKind::Note);
    EXPECT_EQ(c.last.index, 1u);
    c.set.MarkSaved(c.set.Revision());
    EXPECT_EQ(c.last.kind, TKind::Saved);

    quillmar::TCheckAssumptions a = c.set.NextAssumptions();
    c.set.SetNextAssumptions(a);
    EXPECT_EQ(c.told, 3);
    a.price = 12.5;
    c.set.SetNextAssumptions(a);
    EXPECT_FALSE(c.set.Unsaved());
    EXPECT_EQ(c.set.NextAssumptions().price, 12.5);
    EXPECT_EQ(c.set.AssumptionsOf(0).price, std::nullopt);
    EXPECT_EQ(c.last.kind, TKind::NextAssumptions);
    EXPECT_EQ(c.told, 4);

    // Given to runs, in one change told with their places, the runs sharing them; given back
    // as they were.
    const quillmar::TSharedAssumptions priced(a);
    EXPECT_EQ(c.set.SetRunAssumptions({1}, priced).places, (std::vector<std::size_t>{1}));
    auto before = c.set.SetRunAssumptions({1, 0, 1}, priced);
    EXPECT_EQ(before.places, (std::vector<std::size_t>{0}));
    EXPECT_TRUE(c.set.Unsaved());
    EXPECT_EQ(c.last.kind, TKind::RunAssumptions);
    EXPECT_EQ(c.last.places, (std::vector<std::size_t>{0}));
    EXPECT_EQ(c.set.AssumptionsOf(0).price, 12.5);
    EXPECT_EQ(c.set.Takes()[0].Assumptions.Share(), c.set.Takes()[1].Assumptions.Share());
    c.set.RestoreAssumptions(std::move(before));
    EXPECT_EQ(c.set.AssumptionsOf(0), quillmar::TCheckAssumptions{});
    EXPECT_EQ(c.set.AssumptionsOf(1).price, 12.5);
    EXPECT_THROW(c.set.SetRunAssumptions({2}, a), std::out_of_range);
    c.set.Remove(0);
    EXPECT_EQ(c.last.kind, TKind::Runs);
    EXPECT_THROW(c.set.SetNote(2, "x"), std::out_of_range);
}

// Each change of the runs says how they moved, so that a list shows the runs that came, went or
// came back and keeps the rest where they stand; only what takes runs out or gives others
// their places counts as moving them.
TEST(ResultSet, RunsChangesSayHowTheRunsMoved) {
    using TMove = quillmar::TSetChange::TMove;
    using TPlaces = std::vector<std::size_t>;
    TCounted c;
    std::uint64_t places = c.set.PlacesRevision();
    const auto told = [&](TMove move, std::size_t index, TPlaces at, bool moved) {
        EXPECT_EQ(c.last.kind, TKind::Runs);
        EXPECT_EQ(c.last.move, move);
        if (move == TMove::Appended) {
            EXPECT_EQ(c.last.index, index);
        }
        EXPECT_EQ(c.last.places, at);
        EXPECT_EQ(c.set.PlacesRevision() != places, moved);
        places = c.set.PlacesRevision();
    };
    c.set.Add(RunAt(100));
    told(TMove::Appended, 0, {}, false);
    c.set.Append({RunAt(110), RunAt(120), RunAt(130)}, c.set.AddGroup({"n 110…130 / 10"}));
    told(TMove::Appended, 1, {}, false);
    TSetContents file;
    file.takes = {RunAt(1), RunAt(2)};
    c.set.Merge(file);
    told(TMove::Appended, 4, {}, false);
    c.set.SetNote(0, "shaft");
    quillmar::TCheckAssumptions narrower;
    narrower.bandWidth = 40;
    c.set.SetNextAssumptions(narrower);
    c.set.SetRunAssumptions({0, 3}, narrower);
    EXPECT_EQ(c.set.PlacesRevision(), places);

    auto removed = c.set.Remove({4, 1, 2});
    told(TMove::Removed, 0, {1, 2, 4}, true);
    c.set.Add(RunAt(140));
    c.set.Restore(std::move(removed));
    // Where they stood, the run added meanwhile after them.
    told(TMove::Restored, 0, {1, 2, 4}, true);
    EXPECT_EQ(Rpms(c.set), (std::vector<double>{100, 110, 120, 130, 1, 2, 140}));
    // Into a set that has shrunk since, the places they take now.
    removed = c.set.Remove({5, 6});
    c.set.Remove({0, 1, 2});
    c.set.Restore(std::move(removed));
    told(TMove::Restored, 0, {2, 3}, true);

    c.set.Replace({RunAt(100)});
    told(TMove::Anew, 0, {}, true);
    c.set.Load(file);
    told(TMove::Anew, 0, {}, true);
    c.set.Clear();
    told(TMove::Anew, 0, {}, true);
}

TEST(ResultSet, SeriesGroupIsNamedByWhatItVaried) {
    using quillmar::SeriesGroupName;
    using quillmar::TSeriesField;
    EXPECT_EQ(SeriesGroupName(TSeriesField::Rpm, "50", "150", "10", ","), "n 50…150 / 10");
    // The last value the series reaches, in the separator given.
    EXPECT_EQ(SeriesGroupName(TSeriesField::Thickness, "0.1", "0,35", "0.1", ","),
              "Δ 0,1…0,3 / 0,1");
    EXPECT_EQ(SeriesGroupName(TSeriesField::Diameter, "150", "50", "-25", "."), "D 150…50 / -25");
    EXPECT_EQ(SeriesGroupName(TSeriesField::Velocity, "3", "3", "0", "."), "V1 3");
    EXPECT_EQ(SeriesGroupName(TSeriesField::Nozzle, "a", "5", "1", "."), "d a…5 / 1");
}
