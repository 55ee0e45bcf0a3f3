// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Fixtures.h"
#include "Isolated.h"
#include "TestFiles.h"
#include "results/SetFile.h"
#include "results/TakeCheck.h"
#include "solver/SeriesRun.h"

using namespace quillmar;
namespace fs = std::filesystem;

namespace {

// Builds a set of solved runs, writes it out as a set file, reads it back, and compares what
// returns with what went in, down to the text of each run's log. The refusal tests start from the
// bytes of one good set and change a single piece of text, so that the kind, run number, position
// or field reported can be traced to that change. The exact strings they search for come from the
// values the shared fixture puts into the set, so the two must be edited together. The last tests
// feed the reader inputs that are not ordinary files, to show that it is bounded in size and can
// be stopped while waiting.
const std::vector<TLang> Langs = FillLangs();
const std::vector<TMaterials> Materials = FillMaterials();

class SetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running in separate
        // processes do not delete each other's files.
        dir = fs::temp_directory_path() /
              ("quillmar-set-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left; remove_all does not fail when the
        // directory does not exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A set as the window fills it: a Russian run with "," and a typed velocity and a note,
    // under a zinc wire's assumptions, then an English series with "." whose middle value fails
    // and so is not in the set, as a group, under assumptions of the user's own, which are also
    // the next run's.
    TSetContents MixedSet() {
        TSetContents set;
        set.groups.push_back({"n 100…120 / 10"});
        set.nextAssumptions.passLimit = 0.1;
        set.nextAssumptions.price = 12.5;
        set.nextAssumptions.wires = 1;
        const TSharedAssumptions series(set.nextAssumptions);
        TCheckAssumptions zinc;
        zinc.density = 7.13;
        zinc.wireDiameter = 2;
        TFieldTexts typed = StartUpFields();
        typed.materialIndex = -1;
        typed.materialText = "4,6";
        typed.thickness = "0,25";
        const TLocaleFormat comma{",", "."};
        const TSolveRun run = Solve(typed, Materials, Langs[0], comma, {2026, 3, 4, 5, 6});
        logs.emplace_back(run.log->Lines().Text());
        set.takes.push_back(MakeTake(run, 0, comma, zinc));
        set.takes.back().Note = "вал №7, \"до\" наплавки";
        TFieldTexts fields = StartUpFields();
        fields.hFrom = "149";
        const TSeriesOutcome outcome =
            RunSeries({fields,
                       TSeriesField::Rpm,
                       {100, 0, 120},
                       Materials,
                       Langs[1],
                       {},
                       [] {
                           return TLocalDateTime{2026, 12, 31, 23, 59};
                       }},
                      [&](TSeriesStep& step) {
                          if (!step.run.Succeeded())
                              return;
                          logs.emplace_back(step.run.log->Lines().Text());
                          set.takes.push_back(MakeTake(step.run, 1, {}, series));
                          set.takes.back().Group = 1;
                      });
        EXPECT_EQ(outcome.failed.size(), 1u);
        return set;
    }

    // Goes through a real file, so the refusal is that of the whole reading path. If the bytes are
    // accepted after all, the test is marked failed and an empty refusal comes back, which lets
    // the caller's remaining checks run instead of std::get throwing.
    TSetRefusal Refusal(const std::string& bytes) {
        const fs::path file = dir / "set.quillmar";
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before they are read. Binary mode keeps them exactly as given.
        std::ofstream(file, std::ios::binary) << bytes;
        auto read = ReadSetFile(file);
        EXPECT_TRUE(std::holds_alternative<TSetRefusal>(read));
        return std::holds_alternative<TSetRefusal>(read) ? std::get<TSetRefusal>(read)
                                                         : TSetRefusal{};
    }

    fs::path dir;
    // Entry k belongs to takes[k] of the set only while a test calls MixedSet once; a second call
    // would append to the same list.
    std::vector<std::string> logs; // the logs the runs printed
};

} // namespace

TEST_F(SetFileTest, RoundTripRemakesEveryLogByteForByte) {
    const TSetContents set = MixedSet();
    ASSERT_EQ(set.takes.size(), 3u);
    const fs::path file = dir / "morning.quillmar";
    ASSERT_EQ(SaveSetFile(file, set), std::nullopt);

    auto read = ReadSetFile(file);
    ASSERT_TRUE(std::holds_alternative<TSetFileContents>(read))
        << SetRefusalText(std::get<TSetRefusal>(read), Langs[1]);
    const TSetContents& back = std::get<TSetFileContents>(read).set;
    ASSERT_EQ(back.takes.size(), set.takes.size());
    for (std::size_t k = 0; k < set.takes.size(); ++k) {
        EXPECT_EQ(LogText(back.takes[k]), logs[k]) << k;
        EXPECT_EQ(back.takes[k].V1, set.takes[k].V1);
        EXPECT_EQ(back.takes[k].t, set.takes[k].t);
        EXPECT_EQ(back.takes[k].MaterialName, set.takes[k].MaterialName);
        EXPECT_EQ(back.takes[k].deltaRequired, set.takes[k].deltaRequired);
    }
    EXPECT_EQ(back.takes[0].Recipe.fields.materialText, "4,6");
    EXPECT_NE(logs[0].find("04.03.2026 05.06"), std::string::npos);
    // The groups, the notes and each run's assumptions come back as they were, the series'
    // runs sharing theirs, written once.
    EXPECT_EQ(back.groups, set.groups);
    EXPECT_EQ(back.takes[0].Note, set.takes[0].Note);
    EXPECT_EQ(back.takes[2].Group, 1u);
    EXPECT_EQ(back.nextAssumptions, set.nextAssumptions);
    EXPECT_EQ(back.takes[0].Assumptions.Get().density, 7.13);
    EXPECT_EQ(back.takes[0].Assumptions.Get().wires, 2);
    EXPECT_EQ(back.takes[1].Assumptions.Get(), set.nextAssumptions);
    EXPECT_EQ(back.takes[1].Assumptions.Share(), back.takes[2].Assumptions.Share());
    const std::string bytes = ReadAll(file);
    std::size_t writtenSets = 0;
    for (auto at = bytes.find("\"bandWidth\""); at != std::string::npos;
         at = bytes.find("\"bandWidth\"", at + 1))
        ++writtenSets;
    EXPECT_EQ(writtenSets, 3u); // the next run's, the zinc run's, the series'
    EXPECT_EQ(TakeCheck(back.takes[0]).density, 7.13);
    // Saved again, the file is the same: nothing is lost or rounded on the way.
    EXPECT_EQ(SetFileBytes(back), ReadAll(file));
    // An autosave's texts of the windows ride along, only where given.
    const TSessionTexts session{{"main.size", "1100x800"}, {"field.rpm", "1,5"}};
    const auto again = ParseSetFile(SetFileBytes(set, session));
    ASSERT_TRUE(std::holds_alternative<TSetFileContents>(again));
    EXPECT_EQ(std::get<TSetFileContents>(again).session, session);
    EXPECT_EQ(ReadAll(file).find("\"session\""), std::string::npos);
}

// A file of version 1, as the first version wrote it, opens: its runs are added one by one,
// with no note, under the default assumptions.
TEST_F(SetFileTest, VersionOneOpensWithTodaysDefaults) {
    const std::string v1 = R"({
	"format": "quillmar-set",
	"version": 1,
	"runs": [
		{
			"fields": {"diameter": "100", "length": "200", "nozzle": "5", "rpm": "100",
			           "thickness": "0.5", "hFrom": "75", "hTo": "150", "alphaFrom": "0",
			           "alphaTo": "90"},
			"material": {"row": 0},
			"language": "ru",
			"decimalSeparator": ",",
			"timeSeparator": ":",
			"time": "2026-03-05T09:30",
			"best": {"alpha": 84.0, "h": 78.5, "delta": 0.49992809914926806,
			         "pogreshnost": 0.0035950425365971483, "V2": 0.08333333333333334,
			         "V3": 0.39755716939738844, "t": 0.5030723010307101}
		}
	]
})";
    const fs::path file = dir / "v1.quillmar";
    std::ofstream(file, std::ios::binary) << v1;
    const auto read = ReadSetFile(file);
    ASSERT_TRUE(std::holds_alternative<TSetFileContents>(read))
        << SetRefusalText(std::get<TSetRefusal>(read), Langs[1]);
    const TSetContents& set = std::get<TSetFileContents>(read).set;
    ASSERT_EQ(set.takes.size(), 1u);
    EXPECT_EQ(set.takes[0].Group, 0u);
    EXPECT_EQ(set.takes[0].Note, "");
    EXPECT_EQ(set.groups, std::vector<TRunGroup>{TRunGroup{}});
    EXPECT_EQ(set.nextAssumptions, TCheckAssumptions{});
    EXPECT_EQ(set.takes[0].Assumptions.Get(), TCheckAssumptions{});
    // Saved again, it is of this version.
    EXPECT_NE(SetFileBytes(set).find("\"version\": 3"), std::string::npos);
}

// A file of version 2 kept one set of assumptions for the whole set: every run of it rests on
// them, and so does the next run.
TEST_F(SetFileTest, VersionTwoGivesItsAssumptionsToEveryRun) {
    const std::string run = R"({
			"fields": {"diameter": "100", "length": "200", "nozzle": "5", "rpm": "100",
			           "thickness": "0,5", "hFrom": "75", "hTo": "150", "alphaFrom": "0",
			           "alphaTo": "90"},
			"material": {"row": 0}, "language": "ru", "decimalSeparator": ",",
			"timeSeparator": ":", "time": "2026-12-15T09:05",
			"best": {"alpha": 84.0, "h": 78.5, "delta": 0.49992809914926806,
			         "pogreshnost": 0.0035950425365971483, "V2": 0.08333333333333334,
			         "V3": 0.39755716939738844, "t": 0.5030723010307101},
			"group": 1, "note": "вал №7"
		})";
    const std::string v2 = R"({
	"format": "quillmar-set",
	"version": 2,
	"assumptions": {"bandWidth": 40.0, "passLimit": 0.15, "efficiency": 70.0,
	                "density": 7.13, "price": 12.5, "wireDiameter": 2.0, "wires": 2,
	                "pitch": null, "surfaceSpeedMin": 15.0, "surfaceSpeedMax": 60.0,
	                "runOff": 25.0, "allowance": 0.0, "hourlyCost": null},
	"groups": ["n 100"],
	"runs": [)" + run + ",\n\t\t" +
                           run + "\n\t]\n}\n";
    const auto read = ParseSetFile(v2);
    ASSERT_TRUE(std::holds_alternative<TSetFileContents>(read))
        << SetRefusalText(std::get<TSetRefusal>(read), Langs[1]);
    const TSetContents& set = std::get<TSetFileContents>(read).set;
    ASSERT_EQ(set.takes.size(), 2u);
    EXPECT_EQ(set.nextAssumptions.bandWidth, 40);
    for (const TTakes& take : set.takes) {
        EXPECT_EQ(take.Assumptions.Get(), set.nextAssumptions);
        EXPECT_EQ(take.Note, "вал №7");
    }
    EXPECT_EQ(TakePlan(set.takes[1]).density, 7.13);
    // Written again, the runs refer to one set.
    const std::string again = SetFileBytes(set);
    EXPECT_NE(again.find("\"assumptions\": 0\n"), std::string::npos);
    EXPECT_EQ(again.find("\"assumptions\": 1"), std::string::npos);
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
          replaced("\"version\": 3", "\"version\": \"3\""), replaced("\"runs\"", "\"rans\"")})
        EXPECT_EQ(Refusal(other).kind, Kind::NotASet) << other;

    // A reader of an older version refuses this one's files the same way.
    const TSetRefusal newer = Refusal(replaced("\"version\": 3", "\"version\": 4"));
    EXPECT_EQ(newer.kind, Kind::Newer);
    EXPECT_EQ(SetRefusalText(newer, Langs[0]),
              "Набор не открыт: файл записан более новой версией Quillmar (версия формата 4)");

    // The set's own fields.
    const TSetRefusal limit = Refusal(replaced("\"passLimit\": 0.1", "\"passLimit\": 0.0"));
    EXPECT_EQ(limit.kind, Kind::BadSetField);
    EXPECT_EQ(SetRefusalText(limit, Langs[1]),
              "The set was not opened: this is not a Quillmar set file (assumptions.passLimit)");
    EXPECT_EQ(Refusal(replaced("\"wires\": 1", "\"wires\": 1.5")).detail, "assumptions.wires");
    // A whole number of wires is read however it is written, as --wires 3.0 is.
    const auto wires = ParseSetFile(replaced("\"wires\": 1", "\"wires\": 3.0"));
    ASSERT_TRUE(std::holds_alternative<TSetFileContents>(wires));
    EXPECT_EQ(std::get<TSetFileContents>(wires).set.nextAssumptions.wires, 3);
    // A window upside down names the end that moved.
    EXPECT_EQ(Refusal(replaced("\"surfaceSpeedMin\": 15.0", "\"surfaceSpeedMin\": 70.0")).detail,
              "assumptions.surfaceSpeedMin");
    EXPECT_EQ(Refusal(replaced("\"surfaceSpeedMax\": 60.0", "\"surfaceSpeedMax\": 10.0")).detail,
              "assumptions.surfaceSpeedMax");
    EXPECT_EQ(Refusal(replaced("\"price\": 12.5", "\"price\": \"12.5\"")).detail,
              "assumptions.price");
    EXPECT_EQ(Refusal(replaced("\"groups\": [", "\"groups\": [1, ")).detail, "groups");
    const TSetRefusal group = Refusal(replaced("\"group\": 1", "\"group\": 2"));
    EXPECT_EQ(group.kind, Kind::BadRun);
    EXPECT_EQ(group.run, 2u);
    EXPECT_EQ(group.detail, "group");
    EXPECT_EQ(Refusal(replaced("\"note\": \"\"", "\"note\": 7")).detail, "note");
    // A run's assumptions: a set the file has, each set in its ranges.
    const TSetRefusal sets = Refusal(replaced("\"assumptions\": 1", "\"assumptions\": 2"));
    EXPECT_EQ(sets.run, 2u);
    EXPECT_EQ(sets.detail, "assumptions");
    EXPECT_EQ(Refusal(replaced("\"assumptions\": 1", "\"assumptions\": -1")).detail, "assumptions");
    EXPECT_EQ(Refusal(replaced("\"density\": 7.13", "\"density\": 70.0")).detail,
              "assumptionSets[0].density");
    EXPECT_EQ(Refusal(replaced("\"assumptionSets\": [", "\"assumptionSets\": [1, ")).detail,
              "assumptionSets[0]");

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
    const TSetRefusal folder = std::get<TSetRefusal>(ReadSetFile(dir));
    EXPECT_EQ(folder.kind, Kind::CannotRead);
    // Told in the interface's language, as a failed write is.
    EXPECT_EQ(SetRefusalText(folder, Langs[0]), "Набор не открыт: файл не прочитан: Это папка");
    EXPECT_EQ(SetRefusalText(folder, Langs[1]),
              "The set was not opened: the file cannot be read: Is a directory");
}

// The runs are made again on every core, yet the refusal names the first run that does not
// reproduce, and the runs before it are checked, whatever the number of threads.
TEST_F(SetFileTest, CheckRefusesTheFirstRunThatDoesNotReproduce) {
    std::vector<TTakes> takes;
    for (int k = 0; k < 120; ++k)
        takes.push_back(StartUpTake(std::to_string(60 + k).c_str(), k % 2));
    takes[70].alpha += 1;
    takes[90].h += 0.5;
    for (const std::size_t jobs : {1, 2, 8, 0}) {
        std::vector<TTakes> checked = takes;
        const auto refusal = CheckSetRuns(checked, {}, jobs);
        ASSERT_TRUE(refusal) << jobs;
        EXPECT_EQ(refusal->kind, TSetRefusal::Kind::NotReproduced) << jobs;
        EXPECT_EQ(refusal->run, 71u) << jobs;
    }
    takes[70] = StartUpTake("130", 0);
    takes[90] = StartUpTake("150", 1);
    std::vector<TTakes> checked = takes;
    EXPECT_EQ(CheckSetRuns(checked, {}, 8), std::nullopt);
    EXPECT_EQ(checked, takes);
}

TEST_F(SetFileTest, CheckStopsWhenAsked) {
    TSetContents set = MixedSet();
    std::stop_source stop;
    // Stopped before the check begins, so the outcome does not depend on timing. The runs
    // themselves are good, which leaves the stop as the only reason for a refusal.
    stop.request_stop();
    EXPECT_EQ(CheckSetRuns(set.takes, {stop.get_token(), {}})->kind, TSetRefusal::Kind::Cancelled);
}

// Each run's replay moves the share across its own slice, so one long run does not stand at
// nothing done until it ends; on any number of threads the share and the count only grow, and
// end whole.
TEST_F(SetFileTest, CheckReportsProgressWithinEachRun) {
    const auto check = [](std::vector<TTakes> takes, std::size_t jobs) {
        std::vector<TRunProgress> seen;
        EXPECT_EQ(
            CheckSetRuns(takes, {{}, [&](const TRunProgress& p) { seen.push_back(p); }}, jobs),
            std::nullopt);
        for (std::size_t i = 1; i < seen.size(); ++i) {
            EXPECT_GE(seen[i].share, seen[i - 1].share);
            EXPECT_GE(seen[i].accepted, seen[i - 1].accepted);
        }
        EXPECT_EQ(seen.back().share, 1.0);
        EXPECT_EQ(seen.back().accepted, takes.size());
        return seen;
    };
    const std::vector<TTakes> takes = MixedSet().takes;
    const auto insideFirst = [&](const std::vector<TRunProgress>& seen, std::size_t runs) {
        return std::any_of(seen.begin(), seen.end(), [&](const TRunProgress& p) {
            return p.share > 0.0 && p.share < 1.0 / static_cast<double>(runs);
        });
    };
    EXPECT_TRUE(insideFirst(check(takes, 1), takes.size()));
    check(takes, 0);
    // A file of one run, whatever the threads asked for.
    EXPECT_TRUE(insideFirst(check({takes.front()}, 0), 1));
}

// Hostile files: each is refused as a broken file with its reason, never ends the program.
TEST_F(SetFileTest, HostileFilesAreRefusedWithTheirReason) {
    using Kind = TSetRefusal::Kind;
    const std::string good = SetFileBytes(MixedSet());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        return bytes.replace(bytes.find(from), from.size(), to);
    };
    const std::string deep(100'000, '[');
    struct TCase {
        std::string bytes;
        Kind kind;
        std::size_t line = 0, column = 0;
        std::string detail = {};
    };
    const TCase cases[] = {
        // Numbers no double holds, wherever they stand.
        {"[1e400]", Kind::NumberOutOfRange, 1, 2},
        {replaced("\"version\": 3,", "\"version\": 3,\n\t\"x\": -1e400,"), Kind::NumberOutOfRange,
         4, 7},
        {replaced("\"V2\": ", "\"V2\": 1" + std::string(400, '0') + ", \"V0\": "),
         Kind::NumberOutOfRange},
        // Nesting no set has, even in a member the reader does not know.
        {deep, Kind::TooDeep, 1, SetFileDeepest + 1},
        {replaced("\"runs\"", "\"x\": " + deep + "],\n\t\"runs\""), Kind::TooDeep},
        // A long list of what are not runs: refused at its first entry.
        {replaced("\"runs\": [",
                  "\"runs\": [" + std::string(1'000'000, '0').replace(1, 1, ",") + ","),
         Kind::NotJson},
        {"{\"format\": \"quillmar-set\", \"version\": 1, \"runs\": [0" +
             [] {
                 std::string zeros;
                 for (int i = 0; i < 500'000; ++i)
                     zeros += ",0";
                 return zeros;
             }() +
             "]}",
         Kind::BadRun, 0, 0, "fields"},
        // Separators that would break the run's log lines.
        {replaced("\"timeSeparator\": \":\"", "\"timeSeparator\": \":\\n| injected\""),
         Kind::BadRun, 0, 0, "timeSeparator"},
        {replaced("\"decimalSeparator\": \",\"", "\"decimalSeparator\": \"\\r\""), Kind::BadRun, 0,
         0, "decimalSeparator"},
        {replaced("\"decimalSeparator\": \",\"", "\"decimalSeparator\": \"1\""), Kind::BadRun, 0, 0,
         "decimalSeparator"},
    };
    for (const TCase& c : cases) {
        const auto parsed = ParseSetFile(c.bytes);
        ASSERT_TRUE(std::holds_alternative<TSetRefusal>(parsed)) << c.bytes.substr(0, 200);
        const TSetRefusal& refusal = std::get<TSetRefusal>(parsed);
        EXPECT_EQ(refusal.kind, c.kind) << c.bytes.substr(0, 200);
        if (c.line) {
            EXPECT_EQ(refusal.line, c.line) << c.bytes.substr(0, 200);
            EXPECT_EQ(refusal.column, c.column) << c.bytes.substr(0, 200);
        }
        EXPECT_EQ(refusal.detail, c.detail) << c.bytes.substr(0, 200);
    }
    EXPECT_EQ(SetRefusalText(std::get<TSetRefusal>(ParseSetFile("[1e400]")), Langs[1]),
              "The set was not opened: line 1, column 2: a number beyond the range of the "
              "program's numbers");
    EXPECT_EQ(SetRefusalText(std::get<TSetRefusal>(ParseSetFile(deep)), Langs[1]),
              "The set was not opened: line 1, column 65: lists and objects nested deeper than 64 "
              "levels");

    // What a later version may add, anywhere, is passed over.
    const std::string added =
        replaced("\"runs\"", "\"notes\": {\"a\": [1, {\"b\": []}]},\n\t\"runs\"");
    const auto read = ParseSetFile(
        std::string(added).replace(added.find("\"best\""), 0, "\"extra\": [[1], {\"c\": 2}], "));
    ASSERT_TRUE(std::holds_alternative<TSetFileContents>(read));
    EXPECT_EQ(std::get<TSetFileContents>(read).set,
              std::get<TSetFileContents>(ParseSetFile(good)).set);
}

TEST_F(SetFileTest, AFileLargerThanASetMayBeIsRefusedUnread) {
    const fs::path file = dir / "large.quillmar";
    // A lone brace would be refused as broken JSON if it were parsed, so the expected kind shows
    // that the size is judged first.
    std::ofstream(file) << "{";
    fs::resize_file(file, SetFileMostBytes + 1); // sparse: nothing is written
    const auto read = ReadSetFile(file);
    ASSERT_TRUE(std::holds_alternative<TSetRefusal>(read));
    EXPECT_EQ(std::get<TSetRefusal>(read).kind, TSetRefusal::Kind::TooLarge);
    EXPECT_EQ(SetRefusalText(std::get<TSetRefusal>(read), Langs[1]),
              "The set was not opened: the file is larger than 256 MB, more than a set may take");
}

// A device that never ends is read no further than a set file may go.
TEST_F(SetFileTest, EndlessInputIsReadOnlyAsFarAsASetMayGo) {
    // RunIsolated gives back a reason when the isolation is not to be had, and the test is then
    // skipped rather than failed. The first function prepares the mount and device, the second
    // does the checking.
    if (const auto skipped = RunIsolated(
            Isolation::PrivateMounts,
            [&] {
                MountTmpfs(dir);
                // Character device 1:5 is Linux's zero device. Its reported size is 0, so a check
                // of the size beforehand cannot stop the reading; the bytes have to be counted as
                // they arrive.
                MakeDevice(dir / "zero", 1, 5);
            },
            [&] {
                const auto read = ReadSetFile(dir / "zero");
                ASSERT_TRUE(std::holds_alternative<TSetRefusal>(read));
                EXPECT_EQ(std::get<TSetRefusal>(read).kind, TSetRefusal::Kind::TooLarge);
            }))
        GTEST_SKIP() << *skipped;
}

// A pipe is read as its writer writes; a pipe no writer ever opens, or one that never ends,
// is left within a second of a stop request.
TEST_F(SetFileTest, APipeIsReadAndAWaitForItEndsWhenAsked) {
    // The endless writer learns that the reader left from a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const TSetContents set = MixedSet();
    auto writer = std::async(std::launch::async, [&] {
        // The delay lets the reader arrive first, so it has to wait for a writer instead of taking
        // the still empty pipe for an empty file.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::ofstream(pipe, std::ios::binary) << SetFileBytes(set);
    });
    const auto read = ReadSetFile(pipe);
    // Joins the writer and rethrows anything it threw, before the result is looked at.
    writer.get();
    ASSERT_TRUE(std::holds_alternative<TSetFileContents>(read));
    EXPECT_EQ(std::get<TSetFileContents>(read).set.takes.size(), set.takes.size());

    for (const bool endless : {false, true}) {
        std::stop_source stop;
        // Stays empty in the round without a writer. Otherwise its destructor asks the thread to
        // stop and joins it at the end of the round, after the stopper, which is declared later,
        // has been joined.
        std::jthread feeder;
        if (endless)
            feeder = std::jthread([&](std::stop_token fed) {
                std::ofstream out(pipe, std::ios::binary);
                // Flushing every time sends each piece to the pipe at once, so the loop soon
                // notices that the reader is gone. With SIGPIPE ignored, that shows as a failed
                // stream and not as the end of the process.
                while (!fed.stop_requested() && out << "[[[[[[[[[[]]]]]]]]]]" && out.flush())
                    ;
            });
        std::jthread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            stop.request_stop();
        });
        // Without the stop this call would have no reason to return in the first round, so a
        // broken stop shows as a test that hangs.
        const auto waited = ReadSetFile(pipe, {stop.get_token(), {}});
        ASSERT_TRUE(std::holds_alternative<TSetRefusal>(waited));
        EXPECT_EQ(std::get<TSetRefusal>(waited).kind, TSetRefusal::Kind::Cancelled);
    }
}

// A file written by a build whose maths library rounds a tangent otherwise opens with its own
// figures; a run that really differs is still refused.
TEST_F(SetFileTest, CheckAcceptsAnotherBuildsLastBits) {
    const TSetContents written = MixedSet();
    const auto check = [&](auto change) {
        std::vector<TTakes> takes = written.takes;
        change(takes[1]);
        const std::vector<TTakes> stored = takes;
        const auto refusal = CheckSetRuns(takes);
        if (!refusal)
            EXPECT_EQ(takes, stored); // the file's figures, group and note
        return refusal ? refusal->run : 0;
    };
    const auto up = [](double x, int units) {
        for (int i = 0; i < units; ++i)
            x = std::nextafter(x, HUGE_VAL);
        return x;
    };
    EXPECT_EQ(check([](TTakes&) {}), 0u);
    EXPECT_EQ(check([&](TTakes& t) {
                  t.V3 = up(t.V3, 3);
                  t.t = up(t.t, 2);
                  t.delta = up(t.delta, 1);
                  t.pogreshnost += 50 * t.delta * 0x1p-50;
              }),
              0u);
    EXPECT_EQ(check([](TTakes& t) { t.t *= 1 + 1e-9; }), 2u);
    EXPECT_EQ(check([](TTakes& t) { t.pogreshnost += 1e-6; }), 2u);
    EXPECT_EQ(check([&](TTakes& t) { t.h = up(t.h, 1); }), 2u);
    EXPECT_EQ(check([](TTakes& t) { t.alpha += 1; }), 2u);
}

// The page once rounded some tangents otherwise than the desktop: the desktop refused its set at
// n 283, where the page's tangent of 72° was the correctly rounded one. Both open now, runs
// whose last bits still differ (the page's tangent of 58° at n 489) with the page's figures.
TEST_F(SetFileTest, OpensASetThePageWroteOnAnotherMathsLibrary) {
    const auto read = ReadSetFile(fs::path(QUILLMAR_TEST_DATA) / "page-set.quillmar");
    ASSERT_EQ(read.index(), 0u);
    const std::vector<TTakes>& takes = std::get<TSetFileContents>(read).set.takes;
    ASSERT_EQ(takes.size(), 11u);
    EXPECT_EQ(takes[1].n, 283);
    EXPECT_EQ(takes[1].V3, ReplayResult(takes[1].Recipe).best.V3);
    EXPECT_EQ(takes[3].n, 489);
    EXPECT_EQ(takes[3].V3, 0.3822079666774766);
    EXPECT_EQ(ReplayResult(takes[3].Recipe).best.V3, 0.3822079666774767);
}
