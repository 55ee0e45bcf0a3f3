// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <stop_token>
#include <thread>

namespace quillmar::cli {

// Turns Ctrl+C (SIGINT) into a stop request for the run, so that the run ends between two
// distances and the lines so far can still be printed. While this lives, SIGINT is taken by
// a thread that waits for it, not by a handler that could interrupt the run anywhere.
// Construct it before any other thread starts, since they inherit the blocked signal.
class TInterruptStop {
public:
    TInterruptStop();
    ~TInterruptStop();
    TInterruptStop(const TInterruptStop&) = delete;
    TInterruptStop& operator=(const TInterruptStop&) = delete;

    std::stop_token Token() const { return source_.get_token(); }

private:
    std::stop_source source_;
    std::atomic<bool> done_{false};
    std::thread watcher_;
};

} // namespace quillmar::cli
