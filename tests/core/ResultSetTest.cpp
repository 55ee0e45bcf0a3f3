// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "results/ResultSet.h"

using quillmar::TResultSet;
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

// Counts the listener's calls.
struct TCounted {
    TResultSet set;
    int told = 0;
    TCounted() {
        set.SetListener([this] { ++told; });
    }
};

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

    c.set.Append({}); // nothing finished in this batch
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
    EXPECT_EQ(removed.take.n, 110);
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
