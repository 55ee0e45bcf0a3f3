// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "Isolated.h"
#include "base/OrderedPool.h"

using namespace quillmar;

namespace {

// What the items of one run of the pool saw, shared between its threads.
struct TBoard {
    std::mutex mutex;
    std::condition_variable_any changed;
    std::size_t underWay = 0;
    std::vector<std::size_t> finished; // in the order the items ended
    std::vector<int> delivered;
    bool deliveredElsewhere = false;
    const std::thread::id caller = std::this_thread::get_id();

    bool Finished(std::size_t k) const {
        return std::find(finished.begin(), finished.end(), k) != finished.end();
    }
    // Counts an item under way while it lives, and as ended, in the order it ends, after.
    struct TItem {
        TBoard& board;
        std::size_t k;
        TItem(TBoard& b, std::size_t item) : board(b), k(item) {
            const std::lock_guard lock(board.mutex);
            ++board.underWay;
        }
        ~TItem() {
            {
                const std::lock_guard lock(board.mutex);
                --board.underWay;
                board.finished.push_back(k);
            }
            board.changed.notify_all();
        }
    };
    bool Deliver(int result) {
        const std::lock_guard lock(mutex);
        delivered.push_back(result);
        deliveredElsewhere = deliveredElsewhere || std::this_thread::get_id() != caller;
        return true;
    }
    void ExpectDeliveredInOrder(std::size_t count) {
        ASSERT_EQ(delivered.size(), count);
        for (std::size_t k = 0; k < count; ++k)
            EXPECT_EQ(delivered[k], int(k));
        EXPECT_FALSE(deliveredElsewhere) << "deliver runs on the calling thread only";
        EXPECT_EQ(underWay, 0u) << "no item under way once the pool is done";
    }
};

struct TPoolCase {
    const char* name;
    std::size_t count;
    std::size_t jobs;
};

// More items than the threads take ahead, but for the last.
const TPoolCase Cases[] = {{"one job", 40, 1},
                           {"two jobs", 40, 2},
                           {"three jobs, the last group short", 61, 3},
                           {"fewer items than the room ahead", 5, 2}};

template <typename F> void ForEachCase(const F& test) {
    for (const TPoolCase& c : Cases) {
        SCOPED_TRACE(c.name);
        test(c.count, c.jobs);
    }
}

// Within each group of `jobs` items, every item waits until the one after it has ended, so
// the items end in the reverse of their order; the results are handed on in order all the
// same. Each of the pool's threads holds one item of a group, so the waits always end.
TEST(OrderedPool, HandsResultsOnInOrderWhateverOrderTheyEndIn) {
    ForEachCase([](std::size_t count, std::size_t jobs) {
        TBoard board;
        TOrderedPool<int>::Run(
            count, jobs, {},
            [&](std::size_t k, std::stop_token) {
                const TBoard::TItem item(board, k);
                if (k % jobs != jobs - 1 && k + 1 < count) {
                    std::unique_lock lock(board.mutex);
                    board.changed.wait(lock, [&] { return board.Finished(k + 1); });
                }
                return int(k);
            },
            [&](std::size_t, int& result) { return board.Deliver(result); });
        board.ExpectDeliveredInOrder(count);
        if (jobs > 1) {
            const auto ended = [&](std::size_t k) {
                return std::find(board.finished.begin(), board.finished.end(), k);
            };
            EXPECT_LT(ended(1), ended(0)) << "item 1 ends first";
        }
    });
}

// deliver's false ends the run at once: nothing more is handed on, and the items under way
// end before the pool returns.
TEST(OrderedPool, DeliverThatReturnsFalseEndsTheRun) {
    ForEachCase([](std::size_t count, std::size_t jobs) {
        for (const std::size_t last : {std::size_t{0}, count / 2, count - 2}) {
            SCOPED_TRACE(last);
            TBoard board;
            TOrderedPool<int>::Run(
                count, jobs, {},
                [&](std::size_t k, std::stop_token) {
                    const TBoard::TItem item(board, k);
                    return int(k);
                },
                [&](std::size_t k, int& result) { return board.Deliver(result) && k < last; });
            board.ExpectDeliveredInOrder(last + 1);
        }
    });
}

// An item that throws, on the calling thread or on one of the others, ends the run where it
// would have been handed on: those before it are handed on, then its exception reaches the
// caller once every thread has ended. The item that throws is the first made on the chosen
// side; items on the other side wait for it, so that each side surely makes one.
TEST(OrderedPool, AnItemThatThrowsReachesTheCallerInItsTurn) {
    ForEachCase([](std::size_t count, std::size_t jobs) {
        for (const bool onCaller : {true, false}) {
            if (!onCaller && jobs == 1)
                continue;
            SCOPED_TRACE(onCaller ? "thrown on the calling thread" : "thrown on another thread");
            TBoard board;
            std::optional<std::size_t> thrown;
            const auto work = [&](std::size_t k, std::stop_token) {
                const TBoard::TItem item(board, k);
                std::unique_lock lock(board.mutex);
                const bool chosenSide = (std::this_thread::get_id() == board.caller) == onCaller;
                if (chosenSide && !thrown) {
                    thrown = k;
                    throw std::runtime_error("item " + std::to_string(k));
                }
                board.changed.wait(lock, [&] { return thrown.has_value(); });
                return int(k);
            };
            try {
                TOrderedPool<int>::Run(count, jobs, {}, work, [&](std::size_t, int& result) {
                    return board.Deliver(result);
                });
                ADD_FAILURE() << "the exception did not reach the caller";
            } catch (const std::runtime_error& e) {
                ASSERT_TRUE(thrown);
                EXPECT_EQ(e.what(), "item " + std::to_string(*thrown));
                board.ExpectDeliveredInOrder(*thrown);
            }
        }
    });
}

// An exception from deliver leaves the pool as it is, once every thread has ended.
TEST(OrderedPool, AnExceptionFromDeliverReachesTheCaller) {
    ForEachCase([](std::size_t count, std::size_t jobs) {
        TBoard board;
        EXPECT_THROW(TOrderedPool<int>::Run(
                         count, jobs, {},
                         [&](std::size_t k, std::stop_token) {
                             const TBoard::TItem item(board, k);
                             return int(k);
                         },
                         [&](std::size_t k, int& result) {
                             board.Deliver(result);
                             if (k == 3)
                                 throw std::runtime_error("deliver");
                             return true;
                         }),
                     std::runtime_error);
        board.ExpectDeliveredInOrder(4);
    });
}

// A stop between items ends the pool: no item is taken after it, so the next one to hand on,
// taken by none, is made on the calling thread with the stopped token and handed on instead
// of being waited for, however many items were left.
TEST(OrderedPool, StopBetweenItemsEndsThePool) {
    for (const std::size_t jobs : {1, 2, 3}) {
        SCOPED_TRACE(jobs);
        const std::size_t count = 1000;
        std::stop_source source;
        TBoard board;
        TOrderedPool<int>::Run(
            count, jobs, source.get_token(),
            [&](std::size_t k, std::stop_token stop) {
                const TBoard::TItem item(board, k);
                return stop.stop_requested() ? -1 : int(k);
            },
            [&](std::size_t, int& result) {
                board.Deliver(result);
                source.request_stop();
                return result >= 0;
            });
        ASSERT_GE(board.delivered.size(), 2u);
        ASSERT_LT(board.delivered.size(), count / 10);
        EXPECT_EQ(board.delivered.back(), -1);
        board.delivered.pop_back();
        board.ExpectDeliveredInOrder(board.delivered.size());
    }
}

// A stop asked for before the pool starts lets no thread take an item: the first is made on
// the calling thread with the stopped token and handed on, which ends the pool.
TEST(OrderedPool, StopAskedBeforeTheStartTakesNoItem) {
    for (const std::size_t jobs : {1, 4, 16}) {
        SCOPED_TRACE(jobs);
        std::stop_source source;
        source.request_stop();
        std::atomic<int> unstopped{0};
        std::vector<int> delivered;
        TOrderedPool<int>::Run(
            100, jobs, source.get_token(),
            [&](std::size_t k, std::stop_token stop) {
                if (stop.stop_requested())
                    return -1;
                ++unstopped;
                return int(k);
            },
            [&](std::size_t, int& result) {
                delivered.push_back(result);
                return result >= 0;
            });
        EXPECT_EQ(unstopped, 0);
        EXPECT_EQ(delivered, std::vector<int>{-1});
    }
}

// A stop from another thread while an item is under way reaches that item's token, which it
// waits on; the item ends, and its result, which tells of the stop, is the last handed on.
TEST(OrderedPool, StopReachesTheItemUnderWay) {
    ForEachCase([](std::size_t count, std::size_t jobs) {
        std::stop_source source;
        TBoard board;
        bool started = false;
        std::jthread stopper([&] {
            {
                std::unique_lock lock(board.mutex);
                board.changed.wait(lock, [&] { return started; });
            }
            source.request_stop();
        });
        TOrderedPool<int>::Run(
            count, jobs, source.get_token(),
            [&](std::size_t k, std::stop_token stop) {
                const TBoard::TItem item(board, k);
                if (k != 1)
                    return int(k);
                std::unique_lock lock(board.mutex);
                started = true;
                board.changed.notify_all();
                board.changed.wait(lock, stop, [] { return false; });
                return -1;
            },
            [&](std::size_t, int& result) { return board.Deliver(result) && result >= 0; });
        ASSERT_EQ(board.delivered.size(), 2u);
        EXPECT_EQ(board.delivered[1], -1);
        board.delivered.pop_back();
        board.ExpectDeliveredInOrder(1);
    });
}

// A pool asked for more threads than the system will make does the work with those it made
// (here, the calling thread alone), every item handed on in order.
TEST(OrderedPool, ThreadsTheSystemRefusesAreDoneWithout) {
    if (const auto skipped = RunIsolated(
            Isolation::OrdinaryUser, [] {},
            [] {
                const rlimit one{1, 1};
                ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &one), 0);
                std::vector<int> delivered;
                TOrderedPool<int>::Run(
                    100, 64, {}, [](std::size_t k, std::stop_token) { return int(k); },
                    [&](std::size_t, int& result) {
                        delivered.push_back(result);
                        return true;
                    });
                ASSERT_EQ(delivered.size(), 100u);
                for (std::size_t k = 0; k < delivered.size(); ++k)
                    EXPECT_EQ(delivered[k], int(k));
            }))
        GTEST_SKIP() << *skipped;
}

} // namespace
