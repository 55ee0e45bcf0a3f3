// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "solver/PooledRuns.h"

using namespace quillmar;

namespace {

struct TDelivered {
    std::vector<std::size_t> runs;
    std::vector<TRunProgress> progress;
    bool thrown = false;
};

// Runs that make their own number, half walked before they end; the one at throwAt throws,
// and the one at endAt, handed on, ends the job.
TDelivered Pooled(std::size_t count, std::size_t jobs, std::size_t throwAt, std::size_t endAt) {
    TDelivered d;
    const TRunControl control{{}, [&](const TRunProgress& p) { d.progress.push_back(p); }};
    try {
        RunPooled<std::size_t>(
            count, jobs, control,
            [&](std::size_t k, const TRunControl& one) {
                if (k == throwAt)
                    throw std::runtime_error("run");
                one.onProgress({0.5, 0});
                return k;
            },
            [&](std::size_t k, std::size_t& made) {
                EXPECT_EQ(made, k);
                d.runs.push_back(k);
                return k != endAt;
            },
            [&] { return d.runs.size(); });
    } catch (const std::runtime_error&) {
        d.thrown = true;
    }
    return d;
}

bool InOrder(const std::vector<std::size_t>& runs) {
    for (std::size_t k = 0; k < runs.size(); ++k)
        if (runs[k] != k)
            return false;
    return true;
}

} // namespace

// Many short runs go to the threads in chunks of consecutive runs: each is still made once and
// handed on in order, the job ends at the run whose deliver says so, what a run throws comes
// right after the runs before it, and the progress only grows, ending whole.
TEST(PooledRuns, ShortRunsGoInChunksYetAreHandedOnInOrder) {
    constexpr std::size_t Count = 20000, None = Count;
    for (const std::size_t jobs : {1, 2, 8}) {
        SCOPED_TRACE(jobs);
        const TDelivered all = Pooled(Count, jobs, None, None);
        EXPECT_FALSE(all.thrown);
        EXPECT_EQ(all.runs.size(), Count);
        EXPECT_TRUE(InOrder(all.runs));
        for (std::size_t i = 1; i < all.progress.size(); ++i)
            ASSERT_GE(all.progress[i].share, all.progress[i - 1].share) << i;
        EXPECT_EQ(all.progress.back().share, 1.0);
        EXPECT_EQ(all.progress.back().accepted, Count);

        const TDelivered ended = Pooled(Count, jobs, None, 7777);
        EXPECT_EQ(ended.runs.size(), 7778u);
        EXPECT_TRUE(InOrder(ended.runs));

        const TDelivered thrown = Pooled(Count, jobs, 12345, None);
        EXPECT_TRUE(thrown.thrown);
        EXPECT_EQ(thrown.runs.size(), 12345u);
        EXPECT_TRUE(InOrder(thrown.runs));
    }
}
