// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestFiles.h"
#include "results/ReportFile.h"
#include "results/Takes.h"
#include "solver/SolveRun.h"

using namespace quillmar;
namespace fs = std::filesystem;

namespace {

// Tests the way from a solved run to a set entry, from the entry back to the run's log, and from a
// list of entries to a report file on disk. RunAndTake solves typed fields and makes the entry
// under one language index and locale. The fixture builds two such runs that differ in language,
// separators and time, plus a folder for the files. Expected bytes are put together from the logs
// of the runs themselves, so a log that comes out differently from its entry fails the file tests
// too.
const std::vector<TLang> Langs = FillLangs();

const std::vector<TMaterials> Materials = FillMaterials();

// A run as the window makes it, and the set's entry of it.
struct TRunAndTake {
    TSolveRun run;
    TTakes take;
};
// langIndex both picks the texts the run is solved with and goes into the entry, so the two must
// stay the same. It is not checked: a negative one becomes a huge index.
TRunAndTake RunAndTake(const TFieldTexts& fields, int langIndex, const TLocaleFormat& locale,
                       const TLocalDateTime& now) {
    TRunAndTake r;
    r.run = Solve(fields, Materials, Langs[static_cast<std::size_t>(langIndex)], locale, now);
    r.take = MakeTake(r.run, langIndex, locale);
    return r;
}

// With index -1 no table material is chosen and the typed text counts: the second run's log reads
// "Wire Material: 4,6".
TFieldTexts TypedVelocity() {
    TFieldTexts f = StartUpFields();
    f.materialIndex = -1;
    f.materialText = "4,6";
    f.rpm = "120";
    f.hFrom = "140";
    return f;
}

class ReportFileTest : public ::testing::Test {
protected:
    // The folder bears the test's name, so tests of this fixture do not share one. It is removed
    // first because a run that was killed never reached TearDown and may have left files.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quillmar-report-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Nothing but the named files may be left in the folder: no temporary leftovers.
    std::vector<std::string> Files() const {
        // Sorted, as directory iteration has no set order and the tests compare with a fixed list.
        // Only the top level is listed.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    const TRunAndTake one = RunAndTake(StartUpFields(), 0, {}, {2026, 12, 15, 9, 5});
    const TRunAndTake two = RunAndTake(TypedVelocity(), 1, {",", "."}, {2027, 1, 2, 23, 59});
    // Must stay declared after one and two: members are initialised in order of declaration, and
    // this copies their entries.
    std::vector<TTakes> twoRuns{one.take, two.take};
};

} // namespace

TEST(Takes, MakeTakeKeepsRpmAndTheBestMode) {
    TSolveRun run;
    run.input = StartUpInput();
    // In order: pogreshnost, alpha, h, delta, V2, V3, t, as the checks below read them back.
    run.best = {0.25, 80, 120.5, 0.505, 0.083, 0.4, 0.5};
    const TTakes take = MakeTake(run, 0, {});
    EXPECT_EQ(take.V1, 3.18);
    // Rpm may differ by a few units in the last place; the other figures must match exactly.
    EXPECT_DOUBLE_EQ(take.n, 100);
    EXPECT_EQ(take.V2, 0.083);
    EXPECT_EQ(take.V3, 0.4);
    EXPECT_EQ(take.t, 0.5);
    EXPECT_EQ(take.alpha, 80);
    EXPECT_EQ(take.h, 120.5);
    EXPECT_EQ(take.delta, 0.505);
    EXPECT_EQ(take.pogreshnost, 0.25);
    // The input the set's table shows, in the units the user typed.
    EXPECT_EQ(take.MaterialName, "ПП-Нп-14ст");
    EXPECT_EQ(take.D, 100);
    EXPECT_EQ(take.L, 200);
    EXPECT_EQ(take.d, 5);
    EXPECT_EQ(take.deltaRequired, 0.5);
}

// The set keeps no log: the one made again from the recipe is the one the run wrote, in its
// own language, separators and time, whatever the language and locale are by then.
TEST_F(ReportFileTest, LogMadeAgainIsTheRunsOwnByteForByte) {
    for (const TRunAndTake* r : {&one, &two}) {
        ASSERT_TRUE(r->run.Succeeded());
        EXPECT_EQ(LogText(r->take), ReportText(*r->run.log));
    }
    // Pins two details to literal text, since the comparison above would also pass if both logs
    // were wrong alike.
    EXPECT_NE(ReportText(*two.run.log).find("Report Run Date 02.01.2027 23.59"), std::string::npos);
    EXPECT_NE(ReportText(*two.run.log).find("Wire Material: 4,6"), std::string::npos);
}

TEST_F(ReportFileTest, TwoRunsWithHeadingsInTheLanguageOfSaving) {
    // Only headings follow the language of saving: the second log stays English under "Расчет №2",
    // the first Russian under "Solving №1". The mark stands once, at the start, and each log is
    // followed by a line break.
    const std::string log1 = ReportText(*one.run.log), log2 = ReportText(*two.run.log);
    EXPECT_EQ(ReportFileBytes(twoRuns, Langs[0]), "\xEF\xBB\xBF" + std::string("Расчет №1\r\n") +
                                                      log1 + "\r\nРасчет №2\r\n" + log2 + "\r\n");
    const fs::path file = dir / "Report.txt";
    ASSERT_EQ(SaveReport(file, twoRuns, Langs[1]), std::nullopt);
    EXPECT_EQ(ReadAll(file), "\xEF\xBB\xBF" + std::string("Solving №1\r\n") + log1 +
                                 "\r\nSolving №2\r\n" + log2 + "\r\n");
    EXPECT_EQ(Files(), std::vector<std::string>{"Report.txt"});
}

TEST_F(ReportFileTest, EmptySetHoldsOnlyTheByteOrderMark) {
    const fs::path file = dir / "Report.txt";
    ASSERT_EQ(SaveReport(file, {}, Langs[0]), std::nullopt);
    EXPECT_EQ(ReadAll(file), "\xEF\xBB\xBF");
}

TEST_F(ReportFileTest, ReplacesAnExistingFileAndFollowsALink) {
    const fs::path file = dir / "Report.txt";
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the save. Being longer than the three new bytes, it would leave a tail if written over
    // without truncation.
    std::ofstream(file) << "old contents that are longer than the new ones";
    ASSERT_EQ(SaveReport(file, {}, Langs[0]), std::nullopt);
    EXPECT_EQ(ReadAll(file), "\xEF\xBB\xBF");

    const fs::path link = dir / "link.txt";
    fs::create_symlink(file, link);
    // Saving through the link must change its target; a file simply renamed onto the link's path
    // would take the link's place.
    ASSERT_EQ(SaveReport(link, twoRuns, Langs[0]), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(file), ReportFileBytes(twoRuns, Langs[0]));
    EXPECT_EQ(Files(), (std::vector<std::string>{"Report.txt", "link.txt"}));
}

TEST_F(ReportFileTest, FailedWriteReportsTheSystemTextAndKeepsTheOldFile) {
    // A folder that is a regular file cannot hold a report, whoever runs the test.
    const fs::path notAFolder = dir / "plain";
    std::ofstream(notAFolder) << "keep me";
    const auto error = SaveReport(notAFolder / "Report.txt", twoRuns, Langs[0]);
    // Asserted, not expected: the next line reads the error and must not run without one.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, ENOTDIR);

    const fs::path folder = dir / "folder";
    fs::create_directory(folder);
    EXPECT_TRUE(SaveReport(folder, twoRuns, Langs[0]).has_value()); // a folder's own name
    EXPECT_EQ(ReadAll(notAFolder), "keep me");
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder", "plain"}));
}
