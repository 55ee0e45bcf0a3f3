// SPDX-License-Identifier: GPL-3.0-or-later
// How long opening a set file of 100,000 runs takes, each run made again and checked: in the
// main window, from the open until the set is in and its last run shown, and in
// `quillmar-cli --open`, on 2 cores and on every core (the argument, 0 for all). The peak of
// resident memory each open adds is a counter.

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "AppWindows.h"
#include "Fixtures.h"
#include "results/ResultSet.h"
#include "results/SetFile.h"
#include "solver/NumberText.h"
#include "tasks/Runner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int Series = 10, PerSeries = 10000;

// Ten series of 10,000 rotation speeds over the start-up ranges, each a group, as ten series
// from the window leave them; written once for every benchmark of the run, removed at its end.
struct TRunsFile {
    TRunsFile() {
        const auto materials = quillmar::FillMaterials();
        quillmar::TResultSet set;
        for (int s = 0; s < Series; ++s) {
            std::vector<quillmar::TTakes> takes;
            for (int k = 0; k < PerSeries; ++k) {
                quillmar::TFieldTexts fields = StartUpFields();
                fields.rpm = quillmar::Fmt(50 + s * 100 + 0.01 * k, ".");
                takes.push_back(quillmar::MakeTake(
                    quillmar::SolveResult(fields, materials, {}, {2027, 1, 2, 3, 4}), s % 2, {}));
            }
            set.Append(std::move(takes), set.AddGroup({"n " + std::to_string(s)}));
        }
        if (quillmar::SaveSetFile(path, set.Contents()))
            std::abort();
    }
    ~TRunsFile() { fs::remove(path); }

    const fs::path path =
        fs::temp_directory_path() / ("quillmar-open-bench-" + std::to_string(::getpid()));
};

const fs::path& RunsFile() {
    static const TRunsFile file;
    return file.path;
}

// The cores this thread, and the threads it makes, run on: the first `cores`, or every one it
// had when 0.
class TCores {
public:
    explicit TCores(int cores) {
        sched_getaffinity(0, sizeof all_, &all_);
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < cores; ++cpu)
            if (CPU_ISSET(cpu, &all_)) {
                CPU_SET(cpu, &some);
                ++kept;
            }
        if (cores > 0)
            sched_setaffinity(0, sizeof some, &some);
    }
    ~TCores() { sched_setaffinity(0, sizeof all_, &all_); }
    TCores(const TCores&) = delete;
    TCores& operator=(const TCores&) = delete;

private:
    cpu_set_t all_;
};

// A resident memory figure of /proc/PID/status (VmRSS, VmHWM), MiB; 0 once it is gone.
double StatusMiB(const std::string& process, const char* key) {
    std::ifstream status("/proc/" + process + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key))
            return std::stod(line.substr(std::string(key).size())) / 1024;
    return 0;
}
// Starts the high-water mark of this process's resident memory afresh.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_OpenInWindow(benchmark::State& state) {
    const fs::path& file = RunsFile();
    QTemporaryDir stateHome;
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
    double added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<TAppWindows>();
        windows->form1.show();
        auto* runner = windows->form1.findChild<TRunner*>(QStringLiteral("Runner"));
        QApplication::processEvents();
        const double before = StatusMiB("self", "VmRSS:");
        ResetPeak();
        const TCores cores(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        windows->form1.OpenSetFile(QString::fromStdString(file.string()));
        // Read, then the last run made again into the log.
        while (windows->state.Set.Size() != Series * PerSeries || runner->Running())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
        state.PauseTiming();
        added = std::max(added, StatusMiB("self", "VmHWM:") - before);
        windows->state.Set.MarkSaved(windows->state.Set.Revision());
        windows.reset();
        state.ResumeTiming();
    }
    state.counters["peak_added_MiB"] = added;
}

void BM_OpenInCli(benchmark::State& state) {
    std::string cli = QUILLMAR_CLI, open = "--open", path = RunsFile().string();
    std::vector<char*> argv{cli.data(), open.data(), path.data(), nullptr};
    double peak = 0;
    for (auto _ : state) {
        const TCores cores(static_cast<int>(state.range(0)));
        pid_t pid = 0;
        // The child takes the cores this thread runs on.
        if (posix_spawn(&pid, QUILLMAR_CLI, nullptr, nullptr, argv.data(), environ) != 0)
            return state.SkipWithError("the command line did not start");
        // Its own high-water mark, read while it runs: what the system tells of a child at its
        // end counts the memory of this process, from which it was started.
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            peak = std::max(peak, StatusMiB(std::to_string(pid), "VmHWM:"));
            usleep(2000);
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("the command line failed");
    }
    state.counters["peak_MiB"] = peak;
}

} // namespace

BENCHMARK(BM_OpenInWindow)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenInCli)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
