// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What some standard libraries the core is built with still lack: the browser build's libc++
// has neither the stop tokens, std::jthread and the condition variable's waits that a stop
// request ends, nor from_chars/to_chars for double, nor fetch_add on an atomic double, nor
// bit_cast. Where the
// library has them they are used as they are; the stand-ins below are chosen at compile time
// and only where they are missing.

#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <version>

#if defined(__cpp_lib_jthread)
#include <stop_token>
#include <thread>
#else
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>
#endif

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ScientificDigits.h"
#endif

namespace quillmar {

// std::from_chars for a decimal text of a double.
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    // strtod reads further forms (hexadecimal, inf, leading blanks) that from_chars does not.
    if (first == last || !(*first == '-' || *first == '.' || (*first >= '0' && *first <= '9')))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last); // strtod needs the end of the text marked
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    // As from_chars does, a value that fits only as a subnormal is read, not refused.
    if (errno == ERANGE && (std::isinf(read) || read == 0.0))
        return {ptr, std::errc::result_out_of_range};
    value = read;
    return {ptr, std::errc()};
#endif
}

// std::to_chars(first, last, value, std::chars_format::scientific, precision).
inline std::to_chars_result ToCharsScientific(char* first, char* last, double value,
                                              int precision) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
#else
    // The same digits by integer arithmetic: the C library's %e, exact too, took a third of the
    // page's time.
    return ScientificDigits(first, last, value, precision);
#endif
}

// std::bit_cast<To>(from).
template <typename To, typename From> To BitCast(const From& from) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

// atomic.fetch_add(x) on a double.
inline double FetchAdd(std::atomic<double>& atomic, double x) {
#if defined(__cpp_lib_atomic_float)
    return atomic.fetch_add(x);
#else
    double old = atomic.load();
    while (!atomic.compare_exchange_weak(old, old + x)) {
    }
    return old;
#endif
}

} // namespace quillmar

#if !defined(__cpp_lib_jthread)
// Stand-ins with the standard's names and behaviour, so the code that uses them reads the same
// on every library; they go away where the library has its own.
namespace std {

namespace quillmar_stop {

struct TCallbackBase {
    virtual void Invoke() noexcept = 0;
    virtual ~TCallbackBase() = default;
};

struct TState {
    std::atomic<bool> requested{false};
    std::mutex mutex;
    std::vector<TCallbackBase*> callbacks;

    bool Request() {
        std::vector<TCallbackBase*> run;
        {
            const std::lock_guard lock(mutex);
            if (requested.exchange(true))
                return false;
            run.swap(callbacks);
        }
        for (TCallbackBase* callback : run)
            callback->Invoke();
        return true;
    }
};

} // namespace quillmar_stop

class stop_token {
public:
    stop_token() noexcept = default;
    bool stop_requested() const noexcept { return state_ && state_->requested.load(); }
    bool stop_possible() const noexcept { return static_cast<bool>(state_); }
    friend bool operator==(const stop_token& a, const stop_token& b) noexcept {
        return a.state_ == b.state_;
    }

private:
    friend class stop_source;
    template <typename> friend class stop_callback;
    explicit stop_token(std::shared_ptr<quillmar_stop::TState> state) : state_(std::move(state)) {}
    std::shared_ptr<quillmar_stop::TState> state_;
};

class stop_source {
public:
    stop_source() : state_(std::make_shared<quillmar_stop::TState>()) {}
    stop_token get_token() const noexcept { return stop_token(state_); }
    bool request_stop() noexcept { return state_ && state_->Request(); }
    bool stop_requested() const noexcept { return state_ && state_->requested.load(); }
    bool stop_possible() const noexcept { return static_cast<bool>(state_); }

private:
    std::shared_ptr<quillmar_stop::TState> state_;
};

template <typename Callback> class stop_callback final : quillmar_stop::TCallbackBase {
public:
    template <typename C>
    explicit stop_callback(const stop_token& token, C&& callback)
        : callback_(std::forward<C>(callback)), state_(token.state_) {
        if (!state_)
            return;
        {
            const std::lock_guard lock(state_->mutex);
            if (!state_->requested.load()) {
                state_->callbacks.push_back(this);
                return;
            }
        }
        callback_();
    }
    ~stop_callback() override {
        if (!state_)
            return;
        const std::lock_guard lock(state_->mutex);
        std::erase(state_->callbacks, static_cast<quillmar_stop::TCallbackBase*>(this));
    }
    stop_callback(const stop_callback&) = delete;
    stop_callback& operator=(const stop_callback&) = delete;

private:
    void Invoke() noexcept override { callback_(); }
    Callback callback_;
    std::shared_ptr<quillmar_stop::TState> state_;
};

template <typename Callback> stop_callback(stop_token, Callback) -> stop_callback<Callback>;

class jthread {
public:
    jthread() noexcept = default;
    template <typename F, typename... Args> explicit jthread(F&& f, Args&&... args) {
        if constexpr (std::is_invocable_v<std::decay_t<F>, stop_token, std::decay_t<Args>...>)
            thread_ =
                std::thread(std::forward<F>(f), stop_.get_token(), std::forward<Args>(args)...);
        else
            thread_ = std::thread(std::forward<F>(f), std::forward<Args>(args)...);
    }
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        Finish();
        thread_ = std::move(other.thread_);
        stop_ = std::move(other.stop_);
        return *this;
    }
    ~jthread() { Finish(); }

    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    bool request_stop() noexcept { return stop_.request_stop(); }
    stop_token get_stop_token() const noexcept { return stop_.get_token(); }

private:
    void Finish() {
        if (thread_.joinable()) {
            stop_.request_stop();
            thread_.join();
        }
    }
    stop_source stop_;
    std::thread thread_;
};

} // namespace std
#endif

namespace quillmar {

// condition.wait(lock, stop, done) and condition.wait_for(lock, stop, time, done).
#if defined(__cpp_lib_jthread)
template <typename Done>
bool WaitUntilDone(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock,
                   const std::stop_token& stop, Done done) {
    return condition.wait(lock, stop, std::move(done));
}
template <typename Done>
bool WaitForDone(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock,
                 const std::stop_token& stop, std::chrono::steady_clock::duration time, Done done) {
    return condition.wait_for(lock, stop, time, std::move(done));
}
#else
template <typename Done>
bool WaitForDone(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock,
                 const std::stop_token& stop, std::chrono::steady_clock::duration time, Done done) {
    const auto until = std::chrono::steady_clock::now() + time;
    // The request takes the lock before it wakes the waiter, so it cannot fall between the
    // waiter's check and its wait.
    const std::stop_callback wake(stop, [&] {
        { const std::lock_guard hold(*lock.mutex()); }
        condition.notify_all();
    });
    while (!stop.stop_requested()) {
        if (done())
            return true;
        if (condition.wait_until(lock, until) == std::cv_status::timeout)
            return done();
    }
    return done();
}
template <typename Done>
bool WaitUntilDone(std::condition_variable_any& condition, std::unique_lock<std::mutex>& lock,
                   const std::stop_token& stop, Done done) {
    return WaitForDone(condition, lock, stop, std::chrono::steady_clock::duration::max() / 2,
                       std::move(done));
}
#endif

} // namespace quillmar
