#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestFiles.h"
#include "results/ReportFile.h"
#include "results/Takes.h"

using namespace quillmar;
namespace fs = std::filesystem;

namespace {

const std::vector<TLang> Langs = FillLangs();

// The report reads nothing of a run but its log.
TTakes WithReport(std::shared_ptr<const TCalcLog> report) {
    TTakes take;
    take.Report = std::move(report);
    return take;
}

class ReportFileTest : public ::testing::Test {
protected:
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
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::vector<TTakes> twoRuns{WithReport(LogOf({"run one", "ends"})),
                                WithReport(LogOf({"run two"}))};
};

} // namespace

TEST(Takes, MakeTakeKeepsRpmAndTheBestMode) {
    TModeBest best{0.25, 80, 120.5, 0.505, 0.083, 0.4, 0.5};
    const TTakes take = MakeTake(StartUpInput(), best, LogOf({"log"}));
    EXPECT_EQ(take.V1, 3.18);
    EXPECT_DOUBLE_EQ(take.n, 100);
    EXPECT_EQ(take.V2, 0.083);
    EXPECT_EQ(take.V3, 0.4);
    EXPECT_EQ(take.t, 0.5);
    EXPECT_EQ(take.alpha, 80);
    EXPECT_EQ(take.h, 120.5);
    EXPECT_EQ(take.delta, 0.505);
    EXPECT_EQ(take.pogreshnost, 0.25);
    EXPECT_EQ(ReportText(*take.Report), "log\r\n");
    // The input the set's table shows, in the units the user typed.
    EXPECT_EQ(take.MaterialName, "ПП-Нп-14ст");
    EXPECT_EQ(take.D, 100);
    EXPECT_EQ(take.L, 200);
    EXPECT_EQ(take.d, 5);
    EXPECT_EQ(take.deltaRequired, 0.5);
}

TEST_F(ReportFileTest, TwoRunsWithHeadingsInTheLanguageOfSaving) {
    EXPECT_EQ(ReportFileBytes(twoRuns, Langs[0]),
              "\xEF\xBB\xBF"
              "Расчет №1\r\nrun one\r\nends\r\n\r\nРасчет №2\r\nrun two\r\n\r\n");
    const fs::path file = dir / "Report.txt";
    ASSERT_EQ(SaveReport(file, twoRuns, Langs[1]), std::nullopt);
    EXPECT_EQ(ReadAll(file), "\xEF\xBB\xBF"
                             "Solving №1\r\nrun one\r\nends\r\n\r\nSolving №2\r\nrun two\r\n\r\n");
    EXPECT_EQ(Files(), std::vector<std::string>{"Report.txt"});
}

TEST_F(ReportFileTest, EmptySetHoldsOnlyTheByteOrderMark) {
    const fs::path file = dir / "Report.txt";
    ASSERT_EQ(SaveReport(file, {}, Langs[0]), std::nullopt);
    EXPECT_EQ(ReadAll(file), "\xEF\xBB\xBF");
}

TEST_F(ReportFileTest, ReplacesAnExistingFileAndFollowsALink) {
    const fs::path file = dir / "Report.txt";
    std::ofstream(file) << "old contents that are longer than the new ones";
    ASSERT_EQ(SaveReport(file, {}, Langs[0]), std::nullopt);
    EXPECT_EQ(ReadAll(file), "\xEF\xBB\xBF");

    const fs::path link = dir / "link.txt";
    fs::create_symlink(file, link);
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
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, std::make_error_code(std::errc::not_a_directory).message());

    const fs::path folder = dir / "folder";
    fs::create_directory(folder);
    EXPECT_TRUE(SaveReport(folder, twoRuns, Langs[0]).has_value()); // a folder's own name
    EXPECT_EQ(ReadAll(notAFolder), "keep me");
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder", "plain"}));
}
