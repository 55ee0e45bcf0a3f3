// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <utility>

#include "RunControl.h"
#include "base/OrderedPool.h"
#include "base/StdCompat.h"

namespace quillmar {

// Runs made on the ordered pool as one job, on `jobs` threads (one per core when 0):
// make(k, control) makes run k on whichever thread, with a control that carries the pool's
// stop token and counts the run's own progress into the job's; deliver(k, made) gets each
// in order on the calling thread and returns false to end the job (see TOrderedPool). The
// job's progress, told on the calling thread only, is the share of all the runs walked, each
// run under way with the share of its own walk, and the count counted() gives then.
template <typename T, typename Make, typename Deliver>
void RunPooled(std::size_t count, std::size_t jobs, const TRunControl& control, const Make& make,
               const Deliver& deliver, const std::function<std::size_t()>& counted) {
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
    TOrderedPool<T>::Run(
        count, PoolSize(jobs), control.stop,
        [&](std::size_t k, std::stop_token stop) {
            double share = 0.0; // of this run, counted into walked
            TRunControl one{std::move(stop), {}};
            if (control.onProgress)
                one.onProgress = [&](const TRunProgress& p) {
                    FetchAdd(walked, p.share - std::exchange(share, p.share));
                    if (std::this_thread::get_id() == caller)
                        tell();
                };
            T made = make(k, std::as_const(one));
            FetchAdd(walked, 1.0 - share);
            return made;
        },
        [&](std::size_t k, T& made) {
            const bool more = deliver(k, made);
            handed = k + 1;
            tell();
            return more;
        },
        tell);
}

} // namespace quillmar
