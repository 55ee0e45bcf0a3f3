// SPDX-License-Identifier: GPL-3.0-or-later
// How long a press of Solve takes until the log and the summary are on screen in the main
// window, against the command-line front end printing the same log; how the window answers
// while a long run goes on, and how soon Cancel ends it.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "app/AppState.h"
#include "document/FileChooser.h"
#include "main/Brendix.h"
#include "main/LogView.h"
#include "tasks/Runner.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct TRunFields {
    const char* diameter;
    const char* length;
    const char* nozzle;
    const char* rpm;
    const char* thickness;
    const char* hFrom;
    const char* hTo;
};

// At angle 0 the first wire lays 149.85 mm: every distance of the range is accepted.
constexpr TRunFields StartUp{"100", "200", "5", "100", "0.5", "75", "150"};
constexpr TRunFields HundredThousand{"100", "200", "5", "100", "149.85", "0", "49999.5"};
// About one and ten million log lines.
constexpr TRunFields Million{"100", "300", "2", "100", "59.94", "0", "100000"};
constexpr TRunFields TenMillion{"100", "300", "2", "100", "59.94", "0", "1000000"};
// Would run for hours.
constexpr TRunFields Endless{"100", "200", "5", "100", "149.85", "0", "1e9"};

class TWindow {
public:
    explicit TWindow(const TRunFields& f) : window_(state_, chooser_) {
        window_.show();
        Set("Edit1", f.diameter);
        Set("Edit2", f.length);
        Set("Edit3", f.nozzle);
        Set("Edit5", f.rpm);
        Set("Edit6", f.thickness);
        Set("Edit7", f.hFrom);
        Set("Edit8", f.hTo);
        solve_ = window_.findChild<QPushButton*>(QStringLiteral("Button1"));
        runner_ = window_.findChild<TRunner*>(QStringLiteral("Runner"));
        memo_ = window_.findChild<TLogView*>(QStringLiteral("Memo1"));
    }

    void Start() {
        Set("Edit1", ""); // a change enables Solve again
        Set("Edit1", diameter_.c_str());
        solve_->click();
    }
    // Waits for the run without spinning, so the worker has its core to itself.
    void WaitForRun() {
        while (runner_->Running())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    }
    bool Solved() const { return !solve_->isEnabled(); }
    TRunner& Runner() { return *runner_; }
    std::size_t LogLines() const { return memo_->LineCount(); }
    std::size_t LogBytes() {
        window_.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        return state_.Set.Empty() ? 0 : quillmar::LogText(state_.Set.Takes().back()).size();
    }

private:
    void Set(const char* name, const char* text) {
        if (std::string(name) == "Edit1" && *text)
            diameter_ = text;
        window_.findChild<QLineEdit*>(QString::fromLatin1(name))
            ->setText(QString::fromLatin1(text));
    }

    TAppState state_;
    DialogFileChooser chooser_;
    TForm1 window_;
    std::string diameter_;
    QPushButton* solve_ = nullptr;
    TRunner* runner_ = nullptr;
    TLogView* memo_ = nullptr;
};

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_SolveAndShow(benchmark::State& state, TRunFields fields) {
    TWindow window(fields);
    for (auto _ : state) {
        window.Start();
        window.WaitForRun();
    }
    if (!window.Solved())
        state.SkipWithError("Solve did not run");
    state.counters["log_lines"] = static_cast<double>(window.LogLines());
    state.counters["log_MiB"] = static_cast<double>(window.LogBytes()) / (1024 * 1024);
    state.counters["peak_MiB"] = PeakMiB();
}

// The command-line front end printing the same run's log into a pipe that is read and
// dropped, as a consumer would.
void BM_CliPrints(benchmark::State& state, TRunFields f) {
    std::vector<std::string> args = {QUILLMAR_CLI, "--diameter",  f.diameter,  "--length",
                                     f.length,     "--nozzle",    f.nozzle,    "--rpm",
                                     f.rpm,        "--thickness", f.thickness, "--h-from",
                                     f.hFrom,      "--h-to",      f.hTo};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char> sink(1 << 16);
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0)
            return state.SkipWithError("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_t pid = 0;
        posix_spawn(&pid, QUILLMAR_CLI, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        while (read(fds[0], sink.data(), sink.size()) > 0) {
        }
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("the command line failed");
    }
}

// During a run that would last hours: how long a posted event waits to be handled, and how
// long Cancel takes to end the run.
void BM_AnswerDuringRun(benchmark::State& state) {
    TWindow window(Endless);
    std::vector<double> waits;
    std::vector<double> cancels;
    for (auto _ : state) {
        window.Start();
        for (int i = 0; i < 40; ++i) {
            const auto posted = Clock::now();
            bool handled = false;
            QTimer::singleShot(0, [&] { handled = true; });
            while (!handled)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            waits.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - posted).count());
            // Let the run and the window's refreshes go on for a while.
            QTimer pause;
            pause.setSingleShot(true);
            pause.start(25);
            while (pause.isActive())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const auto asked = Clock::now();
        window.Runner().Cancel();
        window.WaitForRun();
        cancels.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
    }
    std::sort(waits.begin(), waits.end());
    state.counters["event_wait_median_ms"] = waits[waits.size() / 2];
    state.counters["event_wait_max_ms"] = waits.back();
    state.counters["cancel_max_ms"] = *std::max_element(cancels.begin(), cancels.end());
    state.counters["log_lines"] = static_cast<double>(window.LogLines());
}

} // namespace

BENCHMARK_CAPTURE(BM_SolveAndShow, startup, StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SolveAndShow, accepts_100000, HundredThousand)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SolveAndShow, million_lines, Million)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CliPrints, million_lines, Million)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_AnswerDuringRun)->Unit(benchmark::kMillisecond)->Iterations(1);
// Alone (--benchmark_filter=ten_million), its peak_MiB is the window's peak for such a run.
BENCHMARK_CAPTURE(BM_SolveAndShow, ten_million_lines, TenMillion)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
