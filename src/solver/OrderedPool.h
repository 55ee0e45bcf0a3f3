#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace quillmar {

// The pool size asked for, or one thread per core when 0.
std::size_t PoolSize(std::size_t asked);

// Runs work(k, stop) for k = 0, 1, ..., count - 1 on `jobs` worker threads and hands each
// result to deliver(k, result) on the calling thread, in order of k, as soon as it and all
// before it are done. Workers run at most a few items ahead of the last one handed on, so the
// results waiting take little memory. deliver returns false to end the work: items not
// handed on are dropped, and the stop token given to work is requested so that the items
// under way end soon; a request on `stop` reaches that token too, and no worker takes an item
// after it: the next item is then made on the calling thread with the stopped token, which
// work ends at once, and handed on. While it waits, the calling thread calls idle now and then.
// With one job everything runs on the calling thread.
template <typename T> class TOrderedPool {
public:
    using TWork = std::function<T(std::size_t k, std::stop_token stop)>;
    using TDeliver = std::function<bool(std::size_t k, T& result)>;

    static void Run(std::size_t count, std::size_t jobs, const std::stop_token& outer,
                    const TWork& work, const TDeliver& deliver,
                    const std::function<void()>& idle = {}) {
        jobs = std::max<std::size_t>(std::min(jobs, count), 1);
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
        std::condition_variable changed;
        std::vector<std::optional<T>> slots(window); // item k waits in slot k % window
        std::size_t next = 0;                        // the next item a worker takes
        std::size_t handed = 0;                      // items handed on so far

        const auto worker = [&] {
            std::unique_lock lock(mutex);
            for (;;) {
                changed.wait(lock, [&] {
                    return stop.stop_requested() || next >= count || next < handed + window;
                });
                if (stop.stop_requested() || next >= count)
                    return;
                const std::size_t k = next++;
                lock.unlock();
                std::optional<T> result{work(k, stop.get_token())};
                lock.lock();
                slots[k % window] = std::move(result);
                changed.notify_all();
            }
        };
        const auto stopAll = [&] {
            {
                const std::lock_guard lock(mutex);
                stop.request_stop();
            }
            changed.notify_all();
        };
        // Whatever ends the loop below, the workers are told to stop before they are joined.
        struct TStopOnExit {
            const decltype(stopAll)& onExit;
            ~TStopOnExit() { onExit(); }
        };
        std::vector<std::jthread> threads;
        threads.reserve(jobs);
        for (std::size_t j = 0; j < jobs; ++j)
            threads.emplace_back(worker);
        const TStopOnExit stopOnExit{stopAll};
        const std::stop_callback link(outer, stopAll);

        while (handed < count) {
            std::optional<T> result;
            {
                std::unique_lock lock(mutex);
                while (!slots[handed % window]) {
                    // Stopped before any worker took this item: no worker ever will.
                    if (stop.stop_requested() && handed >= next)
                        break;
                    changed.wait_for(lock, std::chrono::milliseconds(50));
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
                result.emplace(work(handed, stop.get_token()));
            const bool more = deliver(handed, *result);
            {
                const std::lock_guard lock(mutex);
                ++handed;
            }
            changed.notify_all();
            if (!more)
                return;
        }
    }
};

} // namespace quillmar
