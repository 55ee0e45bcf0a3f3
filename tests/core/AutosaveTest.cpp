// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>
#include <mutex>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Fixtures.h"
#include "Isolated.h"
#include "TestFiles.h"
#include "results/Autosave.h"
#include "results/OrphanAutosaves.h"
#include "results/SetFile.h"

using namespace quillmar;
namespace fs = std::filesystem;

namespace {

class AutosaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quillmar-autosave-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A session that ends without its clean end, as a crash or a kill ends it: in a child
    // process that leaves without running any destructor.
    void CrashedSession(const TSetContents& set, const TSessionTexts& session = {}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* autosave = new TAutosave(dir);
            autosave->SaveSession(session);
            if (!set.takes.empty())
                autosave->SaveNow(set);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
    }

    std::size_t Entries(const fs::path& folder) const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(folder))
            ++count;
        return count;
    }

    // The session folders in dir, by the start of their names.
    std::vector<fs::path> Folders(std::string_view prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path());
        return found;
    }

    static TTakes Run(const char* rpm) {
        static const std::vector<TLang> langs = FillLangs();
        static const std::vector<TMaterials> materials = FillMaterials();
        TFieldTexts fields = StartUpFields();
        fields.rpm = rpm;
        return MakeTake(Solve(fields, materials, langs[0], {}, {2026, 12, 15, 9, 30}), 0, {});
    }

    static TSetContents SetOf(std::vector<TTakes> takes) {
        TSetContents set;
        set.takes = std::move(takes);
        return set;
    }

    fs::path dir;
    const TSetContents one = SetOf({Run("100")});
    const TSetContents two = SetOf({Run("100"), Run("120")});
};

TEST(AutosaveFolderTest, StateHomeOrItsDefault) {
    EXPECT_EQ(AutosaveFolder("/st", "/home/u"), fs::path("/st/quillmar"));
    EXPECT_EQ(AutosaveFolder(nullptr, "/home/u"), fs::path("/home/u/.local/state/quillmar"));
    EXPECT_EQ(AutosaveFolder("", "/home/u"), fs::path("/home/u/.local/state/quillmar"));
    EXPECT_EQ(AutosaveFolder("relative", "/home/u"), fs::path("/home/u/.local/state/quillmar"));
    // No home: no autosave, rather than one under the working folder.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"})
        EXPECT_EQ(AutosaveFolder(nullptr, home), fs::path());
    TAutosave none{fs::path()};
    EXPECT_TRUE(none.FolderError());
}

TEST_F(AutosaveTest, WritesTheLastSetHandedOverAndGoesAtACleanEnd) {
    {
        TAutosave autosave(dir);
        ASSERT_FALSE(autosave.FolderError());
        // Grown at its end, then changed at its start, as Reset and Add change it.
        for (const auto& set : {one, two, SetOf({Run("130"), two.takes[1]})}) {
            autosave.Save(std::make_shared<const TSetContents>(set));
            autosave.Flush();
            EXPECT_FALSE(autosave.LastError());
            EXPECT_EQ(ReadAll(autosave.File()), SetFileBytes(set));
        }
        EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
        // A live session's autosave is nobody else's to offer.
        EXPECT_TRUE(TOrphanAutosaves::Claim(dir).Files().empty());
    }
    EXPECT_EQ(Entries(dir), 0u);
    EXPECT_TRUE(TOrphanAutosaves::Claim(dir).Files().empty());
}

// Runs no other file holds outlive the session's end: what still waited is written, and the
// folder is left for the next session to offer, as a crash leaves it.
TEST_F(AutosaveTest, AKeptFolderIsOfferedAsACrashedSessionsIs) {
    {
        TAutosave autosave(dir);
        autosave.Save(std::make_shared<const TSetContents>(one));
        autosave.Save(std::make_shared<const TSetContents>(two));
        autosave.KeepFolder();
    }
    const TOrphanAutosaves orphans = TOrphanAutosaves::Claim(dir);
    ASSERT_EQ(orphans.Files().size(), 1u);
    EXPECT_EQ(ReadAll(orphans.Files()[0]), SetFileBytes(two));
}

TEST_F(AutosaveTest, AFolderThatCannotBeMadeIsReported) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    TAutosave autosave(dir / "file");
    EXPECT_TRUE(autosave.FolderError());
    autosave.Save(std::make_shared<const TSetContents>(one));
    autosave.Flush();
}

TEST_F(AutosaveTest, ACrashedSessionIsClaimedOnceAndRemovedWithItsLeftovers) {
    CrashedSession(two);
    CrashedSession({}); // crashed before its first save: nothing to offer, removed at once
    auto orphans = TOrphanAutosaves::Claim(dir);
    ASSERT_EQ(orphans.Files().size(), 1u);
    EXPECT_EQ(CountSetRuns(orphans.Files()[0]), 2u);
    // Another session starting meanwhile does not offer the same runs.
    EXPECT_TRUE(TOrphanAutosaves::Claim(dir).Files().empty());
    // A write the crash cut short left its temporary file.
    std::ofstream(orphans.Files()[0].parent_path() / ".quillmar-0badf00d.tmp") << "{";
    orphans.Remove();
    EXPECT_EQ(Entries(dir), 0u);
}

// A session a newer version wrote is neither offered nor set aside: it waits for that version.
TEST_F(AutosaveTest, ANewerVersionsSessionIsLeftForIt) {
    CrashedSession(one);
    const fs::path file = Folders("session-").at(0) / "set.quillmar";
    std::string bytes = ReadAll(file);
    bytes.replace(bytes.find("\"version\": 3"), 12, "\"version\": 99");
    std::ofstream(file, std::ios::binary) << bytes;
    {
        const auto orphans = TOrphanAutosaves::Claim(dir);
        EXPECT_TRUE(orphans.Sessions().empty());
        EXPECT_TRUE(orphans.SetAside().empty());
    }
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_TRUE(Folders("damaged-").empty());
}

TEST_F(AutosaveTest, ASessionLeftAloneIsOfferedAgainLater) {
    CrashedSession(one);
    {
        auto orphans = TOrphanAutosaves::Claim(dir);
        ASSERT_EQ(orphans.Files().size(), 1u);
        orphans.Leave(orphans.Files()[0]);
        EXPECT_TRUE(orphans.Files().empty());
    }
    EXPECT_EQ(TOrphanAutosaves::Claim(dir).Files().size(), 1u);
}

// The state folder is the user's: one in the way is reported, never taken over or changed.
TEST_F(AutosaveTest, TheStateFolderIsCheckedNotTakenOver) {
    fs::create_directories(dir / "elsewhere");
    fs::permissions(dir / "elsewhere", fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
    fs::create_directory_symlink(dir / "elsewhere", dir / "linked");
    {
        TAutosave autosave(dir / "linked");
        EXPECT_FALSE(autosave.FolderError());
    }
    // A folder the program did not make keeps its mode.
    EXPECT_EQ(fs::status(dir / "elsewhere").permissions() & fs::perms::all, fs::perms(0755));

    std::ofstream(dir / "file") << "x";
    EXPECT_TRUE(TAutosave(dir / "file").FolderError());
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder another owner";
    fs::create_directories(dir / "theirs");
    ASSERT_EQ(::chown((dir / "theirs").c_str(), NobodyId, NobodyId), 0);
    TAutosave theirs(dir / "theirs");
    ASSERT_TRUE(theirs.FolderError());
    EXPECT_TRUE(fs::is_empty(dir / "theirs"));
}

// Only folders made as a session makes them are offered or removed, and of what is in them only
// what a session writes.
TEST_F(AutosaveTest, OnlyTheUsersOwnSessionsAreOfferedAndOnlyTheirFilesRemoved) {
    CrashedSession(one);
    const fs::path session = Folders("session-").at(0);
    std::ofstream(session / "notes.txt") << "the user's";
    // A folder shared with others, and one of another user, named as sessions are.
    const fs::path shared = dir / "session-1-0123456789abcdef";
    fs::copy(session, shared);
    fs::permissions(shared, fs::perms::all);
    const fs::path other = dir / "session-2-0123456789abcdef";
    fs::copy(session, other);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(other.c_str(), NobodyId, NobodyId), 0);
    }

    auto orphans = TOrphanAutosaves::Claim(dir);
    ASSERT_EQ(orphans.Files(), std::vector<fs::path>{session / "set.quillmar"});
    orphans.Remove();
    EXPECT_EQ(ReadAll(session / "notes.txt"), "the user's");
    EXPECT_FALSE(fs::exists(session / "set.quillmar"));
    for (const fs::path& left : {shared, other})
        EXPECT_TRUE(fs::exists(left / "set.quillmar")) << left;
}

// A session whose set cannot be read is set aside and told once; the others are restored, and
// one whose runs no longer reproduce is set aside at restoring, the rest restored.
TEST_F(AutosaveTest, ABadSessionIsSetAsideAndTheOthersRestored) {
    CrashedSession(one);
    CrashedSession(two);
    CrashedSession(two);
    CrashedSession(two);
    auto sessions = Folders("session-");
    ASSERT_EQ(sessions.size(), 4u);
    std::sort(sessions.begin(), sessions.end(), [](const fs::path& a, const fs::path& b) {
        return fs::last_write_time(a / "set.quillmar") < fs::last_write_time(b / "set.quillmar");
    });
    // Cut short; holding a number no double holds; no longer reproducing.
    const std::string bytes = ReadAll(sessions[1] / "set.quillmar");
    std::ofstream(sessions[1] / "set.quillmar", std::ios::binary) << bytes.substr(0, 100);
    std::string replaced = bytes;
    std::ofstream(sessions[2] / "set.quillmar", std::ios::binary)
        << replaced.replace(replaced.find("\"V2\": "), 7, "\"V2\": 1e400, \"x\": ");
    replaced = bytes;
    std::ofstream(sessions[3] / "set.quillmar", std::ios::binary)
        << replaced.replace(replaced.find("\"rpm\": \"120\""), 12, "\"rpm\": \"121\"");

    auto orphans = TOrphanAutosaves::Claim(dir);
    ASSERT_EQ(orphans.SetAside().size(), 2u);
    for (const TSetAsideSession& aside : orphans.SetAside()) {
        EXPECT_TRUE(aside.folder.filename().string().starts_with("damaged-"));
        EXPECT_TRUE(fs::exists(aside.folder / "set.quillmar"));
    }
    const auto offered = orphans.Sessions();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].file, sessions[0] / "set.quillmar");
    EXPECT_EQ(offered[0].runs, 1u);
    EXPECT_EQ(offered[1].runs, 2u);

    const TRestored restored = orphans.Restore();
    EXPECT_FALSE(restored.cancelled);
    ASSERT_EQ(restored.set.takes.size(), 1u);
    EXPECT_EQ(restored.set.takes[0].Recipe.fields.rpm, "100");
    ASSERT_EQ(restored.setAside.size(), 1u);
    EXPECT_EQ(restored.setAside[0].reason.kind, TSetRefusal::Kind::NotReproduced);
    EXPECT_EQ(restored.setAside[0].reason.run, 2u);
    orphans.Remove();

    // Nothing comes back at the next start; what was set aside stays for the user.
    const auto again = TOrphanAutosaves::Claim(dir);
    EXPECT_TRUE(again.Files().empty());
    EXPECT_TRUE(again.SetAside().empty());
    EXPECT_EQ(Folders("damaged-").size(), 3u);
}

// Every write in the background tells its outcome: a full disk, then room again.
TEST_F(AutosaveTest, AFailedWriteIsToldAndItsClearingToo) {
    fs::create_directories(dir);
    if (const auto skipped = RunIsolated(
            Isolation::PrivateMounts, [&] { MountTmpfs(dir, "size=64k"); },
            [&] {
                TAutosave autosave(dir / "state");
                ASSERT_FALSE(autosave.FolderError());
                std::mutex mutex;
                std::vector<std::optional<TFileError>> outcomes;
                autosave.OnWritten([&](const std::optional<TFileError>& error) {
                    const std::lock_guard lock(mutex);
                    outcomes.push_back(error);
                });
                const TSetContents many = SetOf(std::vector<TTakes>(200, one.takes[0]));
                autosave.Save(std::make_shared<const TSetContents>(many));
                autosave.Flush();
                autosave.Save(std::make_shared<const TSetContents>(one));
                autosave.Flush();
                const std::lock_guard lock(mutex);
                ASSERT_EQ(outcomes.size(), 2u);
                EXPECT_EQ(outcomes[0], (TFileError{ENOSPC, {}}));
                EXPECT_EQ(outcomes[1], std::nullopt);
                EXPECT_EQ(autosave.LastError(), std::nullopt);
            }))
        GTEST_SKIP() << *skipped;
}

} // namespace

// What sessions kept beside their runs comes back: each series a group of its own, the notes,
// and the assumptions and the windows' texts of the last session.
TEST_F(AutosaveTest, RestoredSessionsKeepGroupsNotesAssumptionsAndTheWindowsTexts) {
    TSetContents first = two;
    first.groups.push_back({"n 100…120 / 20"});
    first.takes[1].Group = 1;
    first.takes[0].Note = "вал №7";
    TSetContents second = one;
    second.groups.push_back({"n 100"});
    second.takes[0].Group = 1;
    second.nextAssumptions.efficiency = 60;
    CrashedSession(first, {{"main.size", "900x700"}});
    CrashedSession(second, {{"main.size", "1100x800"}});

    auto orphans = TOrphanAutosaves::Claim(dir);
    const TRestored restored = orphans.Restore();
    ASSERT_EQ(restored.set.takes.size(), 3u);
    EXPECT_EQ(restored.set.groups, (std::vector<TRunGroup>{{}, {"n 100…120 / 20"}, {"n 100"}}));
    EXPECT_EQ(restored.set.takes[0].Group, 0u);
    EXPECT_EQ(restored.set.takes[1].Group, 1u);
    EXPECT_EQ(restored.set.takes[2].Group, 2u);
    EXPECT_EQ(restored.set.takes[0].Note, "вал №7");
    EXPECT_EQ(restored.set.nextAssumptions.efficiency, 60);
    EXPECT_EQ(restored.session, (TSessionTexts{{"main.size", "1100x800"}}));
    orphans.Remove();
}

// The windows' texts are written with the set as it stands, and again when they change.
TEST_F(AutosaveTest, TheWindowsTextsAreWrittenWithTheSet) {
    TAutosave autosave(dir);
    autosave.Save(std::make_shared<const TSetContents>(one));
    autosave.SaveSession({{"field.rpm", "120"}});
    autosave.Flush();
    EXPECT_EQ(ReadAll(autosave.File()), SetFileBytes(one, TSessionTexts{{"field.rpm", "120"}}));
}
