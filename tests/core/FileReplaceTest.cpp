// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <system_error>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Isolated.h"
#include "ReplacedFile.h"
#include "TestFiles.h"
#include "base/FileReplace.h"

using namespace quillmar;

namespace {

// Saves over one kind of target after another (plain files, links, pipes, devices, full disks) and
// checks both what the save reports and what it leaves behind. Each row of Targets prepares a
// folder with make, is saved over through WriteFileReplacing, and is then inspected by after; the
// fixture supplies the folder and the checks common to all rows. The object made carries facts
// from make to after, such as the old file's inode or the pipe's reader, so both must run in the
// same process. Rows that need private mounts or an ordinary user therefore run whole through
// RunIsolated.
enum class Needs { Nothing, Root, OrdinaryUser, PrivateMounts };

// One kind of thing a save may write over.
struct TTarget {
    // Serves as the test's name and as part of its folder's name, so it must be unique and hold
    // only letters, digits or underscores.
    std::string name;
    Needs needs = Needs::Nothing;
    // Makes what the save meets in the folder; returns the name saved to.
    std::function<fs::path(const fs::path& dir)> make;
    int error = 0; // errno of the failure reported, 0 when the save succeeds
    // Where the saved bytes can be read back, relative to the folder.
    fs::path readBack{};
    // What must hold afterwards of the old file and its links.
    std::function<void(const fs::path& dir)> after;
    std::size_t size = 10'000;
};

// 251 letters and the 4 of ".txt" make 255, the limit for one name on the usual Linux file
// systems. A temporary name made by adding to this one would be too long.
const std::string LongestName = std::string(251, 'r') + ".txt";

// In a private mount namespace: the old file, with a second link if asked, on a tmpfs that
// has no room left.
fs::path OldFileOnAFullDisk(const fs::path& dir, bool hardLinked) {
    // Mounted before the old file is made, since a mount hides what the folder held before.
    MountTmpfs(dir, "size=64k");
    const fs::path p = OldFile(dir);
    if (hardLinked)
        fs::create_hard_link(p, dir / "other.txt");
    const std::string block(4096, 'x');
    std::FILE* f = std::fopen((dir / "filler").c_str(), "wb");
    EXPECT_NE(f, nullptr);
    // Without buffering each block goes to the disk at once, so the first short count means that
    // the disk is full; with a buffer the failure could show up only later.
    std::setvbuf(f, nullptr, _IONBF, 0);
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
    return p;
}

// In a private mount namespace: a /dev of its own that holds one device node.
fs::path PrivateDevice(const std::string& name, unsigned major, unsigned minor) {
    // Covers the real /dev inside the namespace, so a save that did replace the node would harm
    // only this one, and the listing can be compared with a single name.
    MountTmpfs("/dev");
    MakeDevice("/dev/" + name, major, minor);
    return "/dev/" + name;
}

// A save that put a regular file in the node's place would fail the type check, and one that left
// something beside it would fail the listing.
void ExpectOnlyDevice(const std::string& name, unsigned major, unsigned minor) {
    const struct stat st = StatOf("/dev/" + name);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(major, minor));
    EXPECT_EQ(Names("/dev"), std::vector<std::string>{name});
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TTarget. A failure then shows the row's name instead of the raw bytes of the struct.
void PrintTo(const TTarget& t, std::ostream* os) {
    *os << t.name;
}

const TTarget Targets[] = {
    {.name = "NewFile",
     .make = [](const fs::path& dir) { return dir / "report.txt"; },
     .readBack = "report.txt",
     .after =
         [](const fs::path& dir) {
             // The mask can be read only by setting it, so it is set to 0 and put back at once.
             const mode_t mask = ::umask(0);
             ::umask(mask);
             // A new file gets the ordinary mode: with a mask of 022 that is 0644, not the tighter
             // mode temporary files often have.
             EXPECT_EQ(StatOf(dir / "report.txt").st_mode, S_IFREG | (0666 & ~mask));
         }},
    {.name = "RegularFileIsReplacedKeepingItsPermissions",
     .make =
         [](const fs::path& dir) {
             const fs::path p = OldFile(dir);
             fs::permissions(p, fs::perms(0640));
             return p;
         },
     .readBack = "report.txt",
     .after =
         [](const fs::path& dir) {
             const struct stat st = StatOf(dir / "report.txt");
             EXPECT_EQ(st.st_mode, S_IFREG | 0640);
             // A different inode shows that a new file took over the name; the permissions checked
             // above had to be carried across to it.
             EXPECT_NE(st.st_ino, made.inode);
         }},
    // The longest name a file system allows: the temporary file beside it needs a short one.
    {.name = "LongestNameIsReplaced",
     .make = [](const fs::path& dir) { return OldFile(dir, LongestName.c_str()); },
     .readBack = LongestName,
     .after =
         [](const fs::path& dir) { EXPECT_EQ(Names(dir), std::vector<std::string>{LongestName}); }},
    {.name = "SymlinkLeadsToItsFile",
     .make =
         [](const fs::path& dir) {
             fs::permissions(OldFile(dir, "real.txt"), fs::perms(0600));
             fs::create_symlink(dir / "real.txt", dir / "link.txt");
             return dir / "link.txt";
         },
     .readBack = "real.txt",
     .after =
         [](const fs::path& dir) {
             // Renaming a new file onto the link's own path would have turned the link into a
             // regular file.
             EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
             EXPECT_EQ(StatOf(dir / "real.txt").st_mode, S_IFREG | 0600);
         }},
    {.name = "DanglingSymlinksCreateTheirFile",
     .make =
         [](const fs::path& dir) {
             fs::create_directory(dir / "out");
             fs::create_symlink("out/next.txt", dir / "report.txt");
             // The chain runs report.txt, out/next.txt, out/new.txt. Resolving the second link
             // against the starting folder would wrongly create new.txt there, which readBack
             // would catch.
             fs::create_symlink("new.txt", dir / "out" / "next.txt"); // relative to out
             return dir / "report.txt";
         },
     .readBack = "out/new.txt",
     .after =
         [](const fs::path& dir) {
             EXPECT_EQ(fs::read_symlink(dir / "report.txt"), "out/next.txt");
             EXPECT_EQ(fs::read_symlink(dir / "out" / "next.txt"), "new.txt");
         }},
    {.name = "LinkLoopWritesNothing",
     .make =
         [](const fs::path& dir) {
             fs::create_symlink("b.txt", dir / "a.txt");
             fs::create_symlink("a.txt", dir / "b.txt");
             return dir / "a.txt";
         },
     .error = ELOOP,
     .after =
         [](const fs::path& dir) {
             // Neither link may be replaced by a file, although both names lead nowhere.
             EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.txt", "b.txt"}));
             EXPECT_EQ(fs::read_symlink(dir / "a.txt"), "b.txt");
         }},
    {.name = "HardLinkedFileKeepsItsLinks",
     .make =
         [](const fs::path& dir) {
             const fs::path p = OldFile(dir);
             fs::create_hard_link(p, dir / "other.txt");
             return p;
         },
     .readBack = "other.txt",
     .after =
         [](const fs::path& dir) {
             EXPECT_EQ(ReadAll(dir / "report.txt"), ReadAll(dir / "other.txt"));
             // The same inode means that the file was written in place. A rename would leave
             // other.txt alone with the old content and drop the link count to 1.
             EXPECT_EQ(StatOf(dir / "report.txt").st_ino, made.inode);
             EXPECT_EQ(StatOf(dir / "report.txt").st_nlink, 2u);
         }},
    {.name = "WritableFileInAReadOnlyFolder",
     .needs = Needs::OrdinaryUser,
     .make =
         [](const fs::path& dir) {
             const fs::path p = OldFile(dir);
             // Under root the file would belong to root and the ordinary user doing the save could
             // not write it, so it is handed over first.
             if (::geteuid() == 0) {
                 EXPECT_EQ(::chown(p.c_str(), NobodyId, NobodyId), 0);
             }
             // Done last, as the file has to be created while the folder is still writable. From
             // here no temporary file can be made in it, which leaves writing in place.
             fs::permissions(dir, fs::perms(0555));
             return p;
         },
     .readBack = "report.txt",
     .after =
         [](const fs::path& dir) {
             EXPECT_EQ(StatOf(dir / "report.txt").st_ino, made.inode);
             EXPECT_EQ(Names(dir), std::vector<std::string>{"report.txt"});
         }},
    {.name = "FileOfAnotherOwnerKeepsItsOwner",
     .needs = Needs::Root,
     .make =
         [](const fs::path& dir) {
             const fs::path p = OldFile(dir);
             EXPECT_EQ(::chown(p.c_str(), NobodyId, NobodyId), 0);
             return p;
         },
     .readBack = "report.txt",
     .after =
         [](const fs::path& dir) {
             const struct stat st = StatOf(dir / "report.txt");
             EXPECT_EQ(st.st_uid, NobodyId);
             EXPECT_EQ(st.st_gid, NobodyId);
             // Owner and group survive because the file is written in place, as the unchanged
             // inode shows.
             EXPECT_EQ(st.st_ino, made.inode);
         }},
    {.name = "Fifo",
     .make =
         [](const fs::path& dir) {
             const fs::path p = dir / "pipe";
             EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
             // Opening a pipe for writing waits until someone opens it for reading, so the reader
             // must already be running on its own thread when the save starts.
             made.reader = std::async(std::launch::async, [p] { return ReadAll(p); });
             return p;
         },
     .after =
         [](const fs::path& dir) {
             // The reader finishes when the save closes its end. 10'000 is the default size of
             // TTarget, so the two must change together.
             EXPECT_EQ(made.reader.get(), Content(10'000));
             EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
         }},
    {.name = "FifoWhoseReaderLeavesFailsWithoutEndingTheProgram",
     .make =
         [](const fs::path& dir) {
             const fs::path p = dir / "pipe";
             EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
             // Opens the pipe, which lets the save's open go through, and closes it again on
             // return without reading. The write then meets a pipe with no reader, which by
             // default raises SIGPIPE and would end the whole test program.
             made.reader = std::async(std::launch::async, [p] {
                 std::ifstream in(p);
                 return std::string();
             });
             return p;
         },
     .error = EPIPE,
     .after =
         [](const fs::path& dir) {
             made.reader.get();
             EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
         },
     .size = 1 << 20}, // more than a pipe holds, so the reader's leaving is always met
    {.name = "DevNull",
     .needs = Needs::PrivateMounts,
     .make = [](const fs::path&) { return PrivateDevice("null", 1, 3); },
     .after = [](const fs::path&) { ExpectOnlyDevice("null", 1, 3); }},
    {.name = "DevFull",
     .needs = Needs::PrivateMounts,
     .make = [](const fs::path&) { return PrivateDevice("full", 1, 7); },
     .error = ENOSPC,
     .after = [](const fs::path&) { ExpectOnlyDevice("full", 1, 7); }},
    {.name = "FullDiskKeepsTheOldFile",
     .needs = Needs::PrivateMounts,
     .make = [](const fs::path& dir) { return OldFileOnAFullDisk(dir, false); },
     .error = ENOSPC,
     .after =
         [](const fs::path& dir) {
             EXPECT_EQ(ReadAll(dir / "report.txt"), OldContent);
             // The filler and the old file alone: whatever the save began before running out of
             // room is gone.
             EXPECT_EQ(Names(dir), (std::vector<std::string>{"filler", "report.txt"}));
         }},
    {.name = "FullDiskKeepsAHardLinkedFile",
     .needs = Needs::PrivateMounts,
     .make = [](const fs::path& dir) { return OldFileOnAFullDisk(dir, true); },
     .error = ENOSPC,
     .after =
         [](const fs::path& dir) {
             // The content must survive under both names, though a file with a second link cannot
             // simply be swapped for a new one.
             EXPECT_EQ(ReadAll(dir / "report.txt"), OldContent);
             EXPECT_EQ(ReadAll(dir / "other.txt"), OldContent);
         }},
};

class FileWriter : public ::testing::TestWithParam<TTarget> {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        dir = fs::temp_directory_path() /
              ("quillmar-write-" + GetParam().name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The read-only row leaves the folder at 0555, from which an ordinary user cannot delete
        // anything, so the permissions are opened first. Errors go into ec, since a folder that
        // cannot be cleared should not throw out of the teardown.
        std::error_code ec;
        fs::permissions(dir, fs::perms(0755), ec);
        fs::remove_all(dir, ec);
    }

    // Saves over what make left and checks what the save did.
    void SaveAndCheck(const fs::path& name) const {
        const TTarget& t = GetParam();
        const std::string bytes = Content(t.size);
        const auto error = WriteFileReplacing(name, bytes);
        if (t.error) {
            // The error must carry just the errno, with its second member empty.
            EXPECT_EQ(error, (TFileError{t.error, {}}));
        } else {
            EXPECT_EQ(error, std::nullopt);
            // Pipes and devices leave readBack empty, as there is no file to read the bytes from
            // afterwards.
            if (!t.readBack.empty()) {
                EXPECT_EQ(ReadAll(dir / t.readBack), bytes);
            }
        }
        // Holds for failed saves as well as successful ones, and passes on an empty folder, as in
        // the device rows.
        EXPECT_THAT(Names(dir), ::testing::Each(::testing::Not(::testing::HasSubstr(".tmp"))));
        if (t.after)
            t.after(dir);
    }

    fs::path dir;
};

} // namespace

TEST_P(FileWriter, SavesWithoutHarmingWhatItWritesOver) {
    const Needs needs = GetParam().needs;
    if (needs == Needs::Root && ::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file another owner";
    // The root rows run here too, because the check above has already skipped them for other
    // users.
    if (needs == Needs::Nothing || needs == Needs::Root)
        return SaveAndCheck(GetParam().make(dir));

    // make runs in the child too: its mounts stay private, and it may still act as root.
    fs::path name;
    const auto how =
        needs == Needs::PrivateMounts ? Isolation::PrivateMounts : Isolation::OrdinaryUser;
    // Both steps share name by reference: the first sets it and the second reads it, so they must
    // run in this order. A returned text says why isolation was not possible, and the test is then
    // skipped rather than failed.
    if (const auto skipped = RunIsolated(
            how, [&] { name = GetParam().make(dir); }, [&] { SaveAndCheck(name); }))
        GTEST_SKIP() << *skipped;
}

INSTANTIATE_TEST_SUITE_P(Targets, FileWriter, ::testing::ValuesIn(Targets),
                         [](const auto& info) { return info.param.name; });
