// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Fixtures.h"
#include "TestFiles.h"
#include "results/Autosave.h"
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
    void CrashedSession(const std::vector<TTakes>& set) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* autosave = new TAutosave(dir);
            if (!set.empty())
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

    static TTakes Run(const char* rpm) {
        static const std::vector<TLang> langs = FillLangs();
        static const std::vector<TMaterials> materials = FillMaterials();
        TFieldTexts fields = StartUpFields();
        fields.rpm = rpm;
        return MakeTake(Solve(fields, materials, langs[0], {}, {2026, 12, 15, 9, 30}), 0, {});
    }

    fs::path dir;
    const std::vector<TTakes> one{Run("100")};
    const std::vector<TTakes> two{Run("100"), Run("120")};
};

TEST(AutosaveFolderTest, StateHomeOrItsDefault) {
    EXPECT_EQ(AutosaveFolder("/st", "/home/u"), fs::path("/st/quillmar"));
    EXPECT_EQ(AutosaveFolder(nullptr, "/home/u"), fs::path("/home/u/.local/state/quillmar"));
    EXPECT_EQ(AutosaveFolder("", "/home/u"), fs::path("/home/u/.local/state/quillmar"));
    EXPECT_EQ(AutosaveFolder("relative", "/home/u"), fs::path("/home/u/.local/state/quillmar"));
}

TEST_F(AutosaveTest, WritesTheLastSetHandedOverAndGoesAtACleanEnd) {
    {
        TAutosave autosave(dir);
        ASSERT_FALSE(autosave.FolderError());
        // Grown at its end, then changed at its start, as Reset and Add change it.
        for (const auto& set : {one, two, std::vector<TTakes>{Run("130"), two[1]}}) {
            autosave.Save(std::make_shared<const std::vector<TTakes>>(set));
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

TEST_F(AutosaveTest, AFolderThatCannotBeMadeIsReported) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    TAutosave autosave(dir / "file");
    EXPECT_TRUE(autosave.FolderError());
    autosave.Save(std::make_shared<const std::vector<TTakes>>(one));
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

} // namespace
