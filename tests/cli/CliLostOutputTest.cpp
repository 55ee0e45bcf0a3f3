// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>

#include <gtest/gtest.h>

#include "CliRun.h"
#include "Isolated.h"

TEST(Cli, FailedWriteOfStandardOutputExits74) {
    const std::string closed = RunCli(StartUpRun, ">&-").err;
    EXPECT_EQ(closed, "quillmar-cli: cannot write standard output: Bad file descriptor\n");

    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-full-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const auto skipped = RunIsolated(
        Isolation::PrivateMounts,
        [&] {
            MountTmpfs(dir);
            MakeDevice(dir / "full", 1, 7);
        },
        [&] {
            const std::string full = ">'" + (dir / "full").string() + "'";
            const std::string noRoom =
                "quillmar-cli: cannot write standard output: No space left on device\n";
            // A log longer than the output's buffer fails on the way, a short one at the end.
            for (const std::string& args : std::vector<std::string>{
                     StartUpRun, StartUpRun + "--h-from 149", "--help", "--list-materials"}) {
                const CliResult r = RunCli(args, full);
                EXPECT_EQ(r.status, 74) << args;
                EXPECT_EQ(r.err, noRoom) << args;
            }
            // A failure found before keeps its own status; the lost output is still told.
            const CliResult fault = RunCli(StartUpRun + "--rpm 0", full);
            EXPECT_EQ(fault.status, 2);
            EXPECT_EQ(fault.err, "Произошла неизвестная ошибка\n" + noRoom);
        });
    fs::remove_all(dir);
    if (skipped)
        GTEST_SKIP() << *skipped;
}

// A reader that leaves (head) ends the printing, not the run: the report is still written,
// and the status tells of the lost output.
TEST(Cli, ClosedPipeStillWritesTheReport) {
    const fs::path report =
        fs::temp_directory_path() / ("quillmar-cli-pipe-" + std::to_string(getpid()) + ".txt");
    fs::remove(report);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        // A log longer than the pipe holds, so that the reader has left before it is written.
        execl(QUILLMAR_CLI, QUILLMAR_CLI, "--diameter", "100", "--length", "200", "--nozzle", "5",
              "--rpm", "100", "--thickness", "149.85", "--h-from", "0", "--h-to", "5000",
              "--report", report.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char head[10];
    EXPECT_EQ(read(pipeEnds[0], head, sizeof head), 10);
    close(pipeEnds[0]);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 74);
    EXPECT_GT(ReadAll(report).size(), 1'000'000u);
    fs::remove(report);
}
