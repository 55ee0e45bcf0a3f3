// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "base/StdCompat.h"

namespace quillmar {

// The pool size asked for, or when 0 one thread per core the process may run on.
std::size_t PoolSize(std::size_t asked);

// A pool takes at most this many threads per core, whatever it is asked for.
constexpr std::size_t MostJobsPerCore = 4;

// Runs work(k, stop) for k = 0, 1, ..., count - 1 on `jobs` threads, the calling thread one of
// them, and hands each result to deliver(k, result) on the calling thread, in order of k, as
// soon as it and all before it are done. The calling thread makes an item itself whenever the
// next one to hand on is not done yet, so that no core idles while it waits. Items are taken at
// most a few ahead of the last one handed on, so the results waiting take little memory.
// At most MostJobsPerCore threads per core are used, and fewer when the system makes no more.
// deliver returns false to end the work: items not handed on are dropped, and the stop token
// given to work is requested so that the items under way end soon; a request on `stop` reaches
// that token too, and no item is taken after it: the next item is then made on the calling
// thread with the stopped token, which work ends at once, and handed on. While it waits, the
// calling thread calls idle now and then. With one job everything runs on the calling thread.
// An exception from work, on whichever thread, reaches the caller in its item's turn, after
// the items before it are handed on, just as with one job; one from deliver reaches it at
// once. Either way the other threads are stopped and have ended by then.
template <typename T> class TOrderedPool {
public:
    using TWork = std::function<T(std::size_t k, std::stop_token stop)>;
    using TDeliver = std::function<bool(std::size_t k, T& result)>;

    static void Run(std::size_t count, std::size_t jobs, const std::stop_token& outer,
                    const TWork& work, const TDeliver& deliver,
                    const std::function<void()>& idle = {}) {
        // Threads beyond a few per core make nothing sooner, and only cost memory and a slower
        // stop.
        jobs = std::clamp<std::size_t>(std::min(jobs, count), 1, MostJobsPerCore * PoolSize(0));
        std::stop_source stop;
        if (jobs == 1) {
            const std::stop_callback link(outer, [&] { stop.request_stop(); });
            for (std::size_t k = 0; k < count; ++k) {
                T result = work(k, stop.get_token());
                if (!deliver(k, result))
                    return;
            }
            return;
        }

        const std::size_t window = 4 * jobs;
        std::mutex mutex;
        // Each change wakes only the one thread it concerns: a free place in the window one
        // worker, the item the calling thread waits for that thread. Waking every worker for
        // every item costs more in switches than the items on many cores.
        std::condition_variable room, ready;
        // An item made, or what its work threw, to be thrown again on the calling thread.
        using TMade = std::variant<T, std::exception_ptr>;
        std::vector<std::optional<TMade>> slots(window); // item k waits in slot k % window
        std::size_t next = 0;                            // the next item to take
        std::size_t handed = 0;                          // items handed on so far

        // The next item to make, if one may be taken now; with the lock held.
        const auto take = [&]() -> std::optional<std::size_t> {
            if (stop.stop_requested() || next >= count || next >= handed + window)
                return std::nullopt;
            return next++;
        };
        // Makes item k outside the lock, into its slot.
        const auto make = [&](std::unique_lock<std::mutex>& lock, std::size_t k) {
            lock.unlock();
            std::optional<TMade> result;
            try {
                result.emplace(std::in_place_index<0>, work(k, stop.get_token()));
            } catch (...) {
                result.emplace(std::in_place_index<1>, std::current_exception());
            }
            lock.lock();
            slots[k % window] = std::move(result);
            if (k == handed) {
                lock.unlock();
                ready.notify_one();
                lock.lock();
            }
        };
        const auto worker = [&] {
            std::unique_lock lock(mutex);
            for (;;) {
                room.wait(lock, [&] {
                    return stop.stop_requested() || next >= count || next < handed + window;
                });
                const std::optional<std::size_t> k = take();
                if (!k)
                    return;
                make(lock, *k);
            }
        };
        const auto stopAll = [&] {
            {
                const std::lock_guard lock(mutex);
                stop.request_stop();
            }
            room.notify_all();
            ready.notify_all();
        };
        // Whatever ends the loop below, the workers are told to stop before they are joined.
        struct TStopOnExit {
            const decltype(stopAll)& onExit;
            ~TStopOnExit() { onExit(); }
        };
        // Linked before any worker starts, so that a stop asked for already lets none take an
        // item.
        const std::stop_callback link(outer, stopAll);
        std::vector<std::jthread> threads;
        threads.reserve(jobs - 1);
        for (std::size_t j = 1; j < jobs; ++j) {
            try {
                threads.emplace_back(worker);
            } catch (const std::system_error&) {
                // The system makes no more threads: those made and the calling thread do the
                // work, with the same results.
                break;
            }
        }
        const TStopOnExit stopOnExit{stopAll};

        while (handed < count) {
            std::optional<TMade> result;
            {
                std::unique_lock lock(mutex);
                while (!slots[handed % window]) {
                    // Stopped before this item was taken: no thread ever will take it.
                    if (stop.stop_requested() && handed >= next)
                        break;
                    if (const std::optional<std::size_t> k = take()) {
                        make(lock, *k);
                        continue;
                    }
                    ready.wait_for(lock, std::chrono::milliseconds(50));
                    if (idle && !slots[handed % window]) {
                        lock.unlock();
                        idle();
                        lock.lock();
                    }
                }
                result = std::move(slots[handed % window]);
                slots[handed % window].reset();
            }
            // Made here with the stopped token, so that deliver hears of the stop as it does
            // from an item stopped under way.
            if (!result)
                result.emplace(std::in_place_index<0>, work(handed, stop.get_token()));
            if (auto* thrown = std::get_if<1>(&*result))
                std::rethrow_exception(*thrown);
            const bool more = deliver(handed, std::get<0>(*result));
            {
                const std::lock_guard lock(mutex);
                ++handed;
            }
            room.notify_one();
            if (!more)
                return;
        }
    }
};

} // namespace quillmar
