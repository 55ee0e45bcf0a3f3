// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <csignal>

#include <gtest/gtest.h>

#include "CliRun.h"

// Ctrl+C during a long run: the lines so far are printed whole, then the cancel line, and the
// status is the shell's 128 + SIGINT.
TEST(Cli, InterruptedRunPrintsTheLinesSoFar) {
    const fs::path out =
        fs::temp_directory_path() / ("quillmar-cli-int-" + std::to_string(getpid()));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDOUT_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        // Every distance of a range that would take hours is accepted, so output flows at once.
        execl(QUILLMAR_CLI, QUILLMAR_CLI, "--diameter", "100", "--length", "200", "--nozzle", "5",
              "--rpm", "100", "--thickness", "149.85", "--h-from", "0", "--h-to", "1e9",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    while (!fs::exists(out) || fs::file_size(out) == 0)
        usleep(1000);
    kill(child, SIGINT);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 130);
    const std::string text = ReadAll(out);
    fs::remove(out);
    const std::string ending = "==========================\nРасчет прерван\n";
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    EXPECT_EQ((Lines(text) - 20) % 5, 0u); // the header, whole candidates, the cancel line
}

// Ctrl+C ends a save into a pipe that waits: for a reader to open it, or for one that does
// not read to make room.
TEST(Cli, InterruptAbandonsAWaitingPipe) {
    const fs::path fifo =
        fs::temp_directory_path() / ("quillmar-cli-fifo-" + std::to_string(getpid()));
    for (const bool reader : {false, true}) {
        fs::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // Opened without waiting, and never read.
        const int held = reader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            setenv("LC_ALL", "C.UTF-8", 1);
            execl(QUILLMAR_CLI, QUILLMAR_CLI, "--diameter", "100", "--length", "200", "--nozzle",
                  "5", "--rpm", "100", "--thickness", "149.85", "--h-from", "0", "--h-to", "2000",
                  "--report", fifo.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (reader) {
            // The writer waits once the pipe is full.
            int queued = 0;
            while (ioctl(held, FIONREAD, &queued) == 0 && queued < 65536)
                usleep(1000);
        } else {
            usleep(500'000);
        }
        kill(child, SIGINT);
        int raw = 0;
        pid_t ended = 0;
        for (int tenth = 0; tenth < 50 && ended == 0; ++tenth) {
            usleep(100'000);
            ended = waitpid(child, &raw, WNOHANG);
        }
        if (ended == 0) {
            kill(child, SIGKILL);
            waitpid(child, &raw, 0);
            ADD_FAILURE() << "the save still waits, reader " << reader;
        } else {
            EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 130) << "reader " << reader;
        }
        if (held >= 0)
            close(held);
    }
    fs::remove(fifo);
}

// Ctrl+C while --open waits for a pipe's writer ends it within a second, with 130 and the
// cancel line.
TEST(Cli, InterruptEndsTheOpeningOfAPipeWithoutAWriter) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-open-fifo-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path fifo = dir / "set.quillmar";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path err = dir / "err";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(QUILLMAR_CLI, QUILLMAR_CLI, "--lang", "en", "--open", fifo.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    usleep(300'000);
    kill(child, SIGINT);
    int raw = 0;
    pid_t ended = 0;
    for (int tenth = 0; tenth < 20 && ended == 0; ++tenth) {
        usleep(100'000);
        ended = waitpid(child, &raw, WNOHANG);
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &raw, 0);
        ADD_FAILURE() << "the opening still waits";
    } else {
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 130);
    }
    EXPECT_EQ(ReadAll(err), fifo.string() + ": The set was not opened: Solving cancelled\n");
    fs::remove_all(dir);
}
