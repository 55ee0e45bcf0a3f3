// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterruptStop.h"

#include <pthread.h>
#include <signal.h>

namespace quillmar::cli {

namespace {

sigset_t InterruptSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

TInterruptStop::TInterruptStop() {
    const sigset_t set = InterruptSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::thread([this, set] {
        int signal = 0;
        sigwait(&set, &signal);
        if (!done_.load())
            source_.request_stop();
    });
}

TInterruptStop::~TInterruptStop() {
    // Wakes the watcher with the signal it waits for; done_ tells it no user sent it.
    done_.store(true);
    pthread_kill(watcher_.native_handle(), SIGINT);
    watcher_.join();
    const sigset_t set = InterruptSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace quillmar::cli
