// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReplacedFile.h"
#include "TestFiles.h"
#include "base/FileReplace.h"

using namespace quillmar;

// A save killed at any moment leaves no temporary file for the next save to trip over: the
// folder holds the old file alone, or the new one.
TEST(FileReplace, KillDuringASaveLeavesNoTemporaryFile) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-write-killed-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = OldFile(dir);
    for (const int delayMs : {0, 2, 10, 30}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string bytes = Content(64 << 20);
            (void)!::write(ready[1], "x", 1);
            WriteFileReplacing(target, bytes);
            ::_exit(0);
        }
        char x = 0;
        ASSERT_EQ(::read(ready[0], &x, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        EXPECT_EQ(Names(dir), std::vector<std::string>{"report.txt"}) << delayMs << " ms";
    }
    fs::remove_all(dir);
}

// A temporary left by a save cut short goes with the next save into its folder. What only
// looks like one stays: a temporary another save still holds locked, a link named like one
// (and the file it leads to), another user's file, a folder, and names of another form.
TEST(FileReplace, NextSaveRemovesTemporariesLeftByCrashes) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-write-stale-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(dir / ".quillmar-0badc0de.tmp", "left by a kill");
    Write(dir / ".quillmar-1234abcd.tmp", "still being written");
    const int held = ::open((dir / ".quillmar-1234abcd.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    Write(dir / "victim.txt", OldContent);
    fs::create_symlink("victim.txt", dir / ".quillmar-deadbeef.tmp");
    fs::create_directory(dir / ".quillmar-00000000.tmp");
    for (const char* other :
         {".quillmar-cafe.tmp", ".quillmar-0BADC0DE.tmp", "quillmar-0badc0de.tmp"})
        Write(dir / other, "not ours");
    std::vector<std::string> kept = {".quillmar-00000000.tmp",
                                     ".quillmar-0BADC0DE.tmp",
                                     ".quillmar-1234abcd.tmp",
                                     ".quillmar-cafe.tmp",
                                     ".quillmar-deadbeef.tmp",
                                     "quillmar-0badc0de.tmp",
                                     "report.txt",
                                     "victim.txt"};
    if (::geteuid() == 0) {
        Write(dir / ".quillmar-feedface.tmp", "another user's");
        ASSERT_EQ(::chown((dir / ".quillmar-feedface.tmp").c_str(), 65534, 65534), 0);
        kept.push_back(".quillmar-feedface.tmp");
        std::sort(kept.begin(), kept.end());
    }

    EXPECT_EQ(WriteFileReplacing(dir / "report.txt", "new"), std::nullopt);
    EXPECT_EQ(Names(dir), kept);
    EXPECT_EQ(ReadAll(dir / "victim.txt"), OldContent);
    EXPECT_EQ(ReadAll(dir / "report.txt"), "new");

    // Once its save has ended, the next save takes it too.
    ::close(held);
    EXPECT_EQ(WriteFileReplacing(dir / "report.txt", "newer"), std::nullopt);
    EXPECT_THAT(Names(dir), ::testing::Not(::testing::Contains(".quillmar-1234abcd.tmp")));
    fs::remove_all(dir);
}

// A stop asked for while a large file is made (Ctrl+C during a long report) abandons the save:
// the old file stays as it was and no temporary is left. The next piece is refused, however
// small: a source that makes a file of many small pieces ends at once.
TEST(FileReplace, StopDuringAWriteKeepsTheOldFile) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-write-stopped-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = OldFile(dir);
    // Named apart from the pairs: clang 14, the sanitizers' compiler, captures no structured
    // binding in a lambda.
    for (const auto& [after, bytes] :
         {std::pair{1, 1 << 20}, std::pair{8, 1 << 20}, std::pair{8, 100}}) {
        const int stopAfter = after;
        const int size = bytes;
        std::stop_source stop;
        int pieces = 0;
        const auto error = WriteFileReplacing(
            target,
            [&](const TBytePut& put) {
                const std::string piece(static_cast<std::size_t>(size), 'x');
                while (put(piece))
                    if (++pieces == stopAfter)
                        stop.request_stop();
            },
            stop.get_token());
        EXPECT_EQ(pieces, stopAfter) << size;
        EXPECT_EQ(error, (TFileError{EINTR, {}}));
        EXPECT_EQ(ReadAll(target), OldContent);
        EXPECT_EQ(Names(dir), std::vector<std::string>{"report.txt"});
    }
    fs::remove_all(dir);
}
