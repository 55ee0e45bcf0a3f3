// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "RunControl.h"
#include "base/OrderedPool.h"
#include "base/StdCompat.h"

namespace quillmar {

// Runs made on the ordered pool as one job, on `jobs` threads (one per core when 0):
// make(k, control) makes run k on whichever thread, with a control that carries the pool's
// stop token and counts the run's own progress into the job's; deliver(k, made) gets each
// in order on the calling thread and returns false to end the job (see TOrderedPool; what
// make throws reaches the caller in its run's turn). The job's progress, told on the calling
// thread only, is the share of all the runs walked, each run under way with the share of its
// own walk, and the count counted() gives then.
template <typename T, typename Make, typename Deliver>
void RunPooled(std::size_t count, std::size_t jobs, const TRunControl& control, const Make& make,
               const Deliver& deliver, const std::function<std::size_t()>& counted) {
    // Consecutive runs go to a thread together, at least 64 such chunks for each thread: a job
    // of many short runs (a set of 100,000 runs of microseconds each) would otherwise spend
    // its time handing single runs between threads, while one of few runs still spreads them.
    const std::size_t threads = PoolSize(jobs);
    const std::size_t grain = std::clamp<std::size_t>(count / (64 * threads), 1, 256);
    // The runs of a chunk, made in order up to the first that threw.
    struct TChunk {
        std::vector<T> made;
        std::exception_ptr thrown;
    };
    std::atomic<double> walked{0.0};
    std::size_t handed = 0;
    const std::thread::id caller = std::this_thread::get_id();
    // Once every run is handed on the share is whole, whatever the sum of the parts rounds to.
    const auto tell = [&] {
        if (control.onProgress)
            control.onProgress(
                {handed == count ? 1.0 : std::min(walked.load() / static_cast<double>(count), 1.0),
                 counted()});
    };
    const auto makeOne = [&](std::size_t k, const std::stop_token& stop) {
        double share = 0.0; // of this run, counted into walked
        TRunControl one{stop, {}};
        if (control.onProgress)
            one.onProgress = [&](const TRunProgress& p) {
                FetchAdd(walked, p.share - std::exchange(share, p.share));
                if (std::this_thread::get_id() == caller)
                    tell();
            };
        T made = make(k, std::as_const(one));
        FetchAdd(walked, 1.0 - share);
        return made;
    };
    const auto makeChunk = [&](std::size_t c, std::stop_token stop) {
        TChunk chunk;
        const std::size_t end = std::min(count, (c + 1) * grain);
        chunk.made.reserve(end - c * grain);
        try {
            for (std::size_t k = c * grain; k < end; ++k)
                chunk.made.push_back(makeOne(k, stop));
        } catch (...) {
            chunk.thrown = std::current_exception();
        }
        return chunk;
    };
    const auto deliverChunk = [&](std::size_t c, TChunk& chunk) {
        for (std::size_t i = 0; i < chunk.made.size(); ++i) {
            const bool more = deliver(c * grain + i, chunk.made[i]);
            handed = c * grain + i + 1;
            tell();
            if (!more)
                return false;
        }
        if (chunk.thrown)
            std::rethrow_exception(chunk.thrown);
        return true;
    };
    TOrderedPool<TChunk>::Run((count + grain - 1) / grain, threads, control.stop, makeChunk,
                              deliverChunk, tell);
}

} // namespace quillmar
