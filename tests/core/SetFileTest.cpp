// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestFiles.h"
#include "results/SetFile.h"
#include "solver/SeriesRun.h"

using namespace quillmar;
namespace fs = std::filesystem;

namespace {

const std::vector<TLang> Langs = FillLangs();
const std::vector<TMaterials> Materials = FillMaterials();

class SetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quillmar-set-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A set as the window fills it: a Russian run with "," and a typed velocity, then an
    // English series with "." whose middle value fails and so is not in the set.
    std::vector<TTakes> MixedSet() {
        std::vector<TTakes> set;
        TFieldTexts typed = StartUpFields();
        typed.materialIndex = -1;
        typed.materialText = "4,6";
        typed.thickness = "0,25";
        const TLocaleFormat comma{",", "."};
        const TSolveRun run = Solve(typed, Materials, Langs[0], comma, {2026, 3, 4, 5, 6});
        logs.emplace_back(run.log->Lines().Text());
        set.push_back(MakeTake(run, 0, comma));
        TFieldTexts fields = StartUpFields();
        fields.hFrom = "149";
        const TSeriesOutcome outcome = RunSeries(
            fields, TSeriesField::Rpm, {100, 0, 120}, Materials, Langs[1], {},
            [] {
                return TLocalDateTime{2026, 12, 31, 23, 59};
            },
            [&](TSeriesStep& step) {
                if (!step.run.Succeeded())
                    return;
                logs.emplace_back(step.run.log->Lines().Text());
                set.push_back(MakeTake(step.run, 1, {}));
            });
        EXPECT_EQ(outcome.failed.size(), 1u);
        return set;
    }

    TSetRefusal Refusal(const std::string& bytes) {
        const fs::path file = dir / "set.quillmar";
        std::ofstream(file, std::ios::binary) << bytes;
        auto read = ReadSetFile(file);
        EXPECT_TRUE(std::holds_alternative<TSetRefusal>(read));
        return std::holds_alternative<TSetRefusal>(read) ? std::get<TSetRefusal>(read)
                                                         : TSetRefusal{};
    }

    fs::path dir;
    std::vector<std::string> logs; // the logs the runs printed
};

} // namespace

TEST_F(SetFileTest, RoundTripRemakesEveryLogByteForByte) {
    const std::vector<TTakes> set = MixedSet();
    ASSERT_EQ(set.size(), 3u);
    const fs::path file = dir / "morning.quillmar";
    ASSERT_EQ(SaveSetFile(file, set), std::nullopt);

    auto read = ReadSetFile(file);
    ASSERT_TRUE(std::holds_alternative<std::vector<TTakes>>(read))
        << SetRefusalText(std::get<TSetRefusal>(read), Langs[1]);
    const auto& back = std::get<std::vector<TTakes>>(read);
    ASSERT_EQ(back.size(), set.size());
    for (std::size_t k = 0; k < set.size(); ++k) {
        EXPECT_EQ(LogText(back[k]), logs[k]) << k;
        EXPECT_EQ(back[k].V1, set[k].V1);
        EXPECT_EQ(back[k].t, set[k].t);
        EXPECT_EQ(back[k].MaterialName, set[k].MaterialName);
        EXPECT_EQ(back[k].deltaRequired, set[k].deltaRequired);
    }
    EXPECT_EQ(back[0].Recipe.fields.materialText, "4,6");
    EXPECT_NE(logs[0].find("04.03.2026 05.06"), std::string::npos);
    // Saved again, the file is the same: nothing is lost or rounded on the way.
    EXPECT_EQ(SetFileBytes(back), ReadAll(file));
}

TEST_F(SetFileTest, RefusalsNameWhereTheFileIsWrong) {
    const std::string good = SetFileBytes(MixedSet());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        const auto at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return bytes.replace(at, from.size(), to);
    };
    using Kind = TSetRefusal::Kind;

    const TSetRefusal broken = Refusal("{\n\t\"format\": \"quillmar-set\",\n\t\"версия\" 1\n}");
    EXPECT_EQ(broken.kind, Kind::NotJson);
    EXPECT_EQ(broken.line, 3u);
    EXPECT_EQ(broken.column, 11u); // characters, not bytes
    EXPECT_EQ(SetRefusalText(broken, Langs[1]),
              "The set was not opened: line 3, column 11: this is not JSON text");

    for (const std::string& other :
         {std::string("[1, 2]"), std::string("{\"format\": \"other\", \"version\": 1}"),
          replaced("\"version\": 1", "\"version\": \"1\""), replaced("\"runs\"", "\"rans\"")})
        EXPECT_EQ(Refusal(other).kind, Kind::NotASet) << other;

    const TSetRefusal newer = Refusal(replaced("\"version\": 1", "\"version\": 2"));
    EXPECT_EQ(newer.kind, Kind::Newer);
    EXPECT_EQ(SetRefusalText(newer, Langs[0]),
              "Набор не открыт: файл записан более новой версией Quillmar (версия формата 2)");

    const TSetRefusal badRun = Refusal(replaced("\"language\": \"en\"", "\"language\": \"de\""));
    EXPECT_EQ(badRun.kind, Kind::BadRun);
    EXPECT_EQ(SetRefusalText(badRun, Langs[1]),
              "The set was not opened: run №2: the field \"language\" is missing or wrong");
    EXPECT_EQ(Refusal(replaced("\"rpm\"", "\"rmp\"")).detail, "fields.rpm");
    EXPECT_EQ(Refusal(replaced("\"row\": 0", "\"row\": 8")).detail, "material.row");
    EXPECT_EQ(Refusal(replaced("2026-12-31T23:59", "2026-13-31T23:59")).detail, "time");

    // The stored result no longer what the run gives: a changed input, or a changed result.
    const TSetRefusal moved = Refusal(replaced("\"rpm\": \"120\"", "\"rpm\": \"121\""));
    EXPECT_EQ(moved.kind, Kind::NotReproduced);
    EXPECT_EQ(moved.run, 3u);
    EXPECT_EQ(Refusal(replaced("\"thickness\": \"0,25\"", "\"thickness\": \"0,3\"")).run, 1u);
    EXPECT_EQ(Refusal(replaced("\"rpm\": \"100\"", "\"rpm\": \"abc\"")).kind, Kind::NotReproduced);

    EXPECT_EQ(ReadSetFile(dir / "none.quillmar").index(), 1u);
    EXPECT_EQ(std::get<TSetRefusal>(ReadSetFile(dir)).kind, Kind::CannotRead);
}

TEST_F(SetFileTest, CheckStopsWhenAsked) {
    std::vector<TTakes> set = MixedSet();
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(CheckSetRuns(set, {stop.get_token(), {}})->kind, TSetRefusal::Kind::Cancelled);
}
