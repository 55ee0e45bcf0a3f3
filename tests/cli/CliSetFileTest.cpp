// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>

#include <gtest/gtest.h>

#include "CliRun.h"

// A set of no runs converts to nothing: the files asked for keep theirs, and the status says
// that nothing was written.
TEST(Cli, OpenedSetWithoutRunsKeepsTheFiles) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-open-empty-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path set = dir / "empty.quillmar";
    const fs::path report = dir / "r.txt";
    std::ofstream(set) << R"({"format": "quillmar-set", "version": 1, "runs": []})";
    std::ofstream(report) << "old report";
    const CliResult r = RunCli("--open '" + set.string() + "' --report '" + report.string() + "'");
    EXPECT_EQ(r.status, 65);
    EXPECT_EQ(r.err, "quillmar-cli: " + set.string() + " holds no runs; " + report.string() +
                         " left as it was\n");
    EXPECT_EQ(ReadAll(report), "old report");
    // Only read, it is a set like any other.
    EXPECT_EQ(RunCli("--open '" + set.string() + "'").status, 0);
    fs::remove_all(dir);
}

// An opened set with --check prints each run's line as the sweep printed it, headed by the
// run's number, and converts to the same table under the same assumptions.
TEST(Cli, SetFileOpensWithTheCheck) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-set-check-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto at = [&](const char* name) { return "'" + (dir / name).string() + "'"; };
    const std::string check = " --check --efficiency 65 --band 40 --price 9";
    const CliResult sweep = RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 "
                                   "--sweep rpm=50:150:50 --set " +
                                   at("s.quillmar") + " --csv " + at("sweep.csv") + check);
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const CliResult opened =
        RunCli("--open " + at("s.quillmar") + " --csv " + at("opened.csv") + check);
    ASSERT_EQ(opened.status, 0) << opened.err;
    std::string expected;
    int number = 0;
    for (std::size_t b = 0, e; (e = sweep.out.find('\n', b)) != std::string::npos; b = e + 1) {
        const std::string line = sweep.out.substr(b, e - b);
        expected += std::to_string(++number) + line.substr(line.find('\t')) + "\n";
    }
    EXPECT_EQ(number, 3);
    EXPECT_EQ(opened.out, expected);
    EXPECT_EQ(ReadAll(dir / "opened.csv"), ReadAll(dir / "sweep.csv"));
    // The file keeps the assumptions it was written under; an option given overrides its own.
    EXPECT_EQ(RunCli("--open " + at("s.quillmar") + " --check").out, expected);
    EXPECT_NE(RunCli("--open " + at("s.quillmar") + " --check --efficiency 80").out, expected);
    fs::remove_all(dir);
}

// A set file written by a sweep opens again into the same report, byte for byte; a file that
// is not a set is refused with 65 and says where.
TEST(Cli, SetFileConvertsBackAndRefusals) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-set-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto at = [&](const char* name) { return "'" + (dir / name).string() + "'"; };
    const CliResult sweep = RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 "
                                   "--sweep rpm=0:100:50 --decimal-separator , --set " +
                                   at("s.quillmar") + " --report " + at("sweep.txt"));
    EXPECT_EQ(sweep.status, 2);
    const CliResult opened = RunCli("--lang en --open " + at("s.quillmar") + " --report " +
                                    at("opened.txt") + " --set " + at("again.quillmar"));
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_TRUE(opened.out.empty());
    // The headings take the language of the converting command; the logs keep their own.
    std::string swept = ReadAll(dir / "sweep.txt");
    for (std::size_t k = swept.find("Расчет №"); k != std::string::npos; k = swept.find("Расчет №"))
        swept.replace(k, std::string("Расчет").size(), "Solving");
    EXPECT_EQ(ReadAll(dir / "opened.txt"), swept);
    EXPECT_EQ(ReadAll(dir / "again.quillmar"), ReadAll(dir / "s.quillmar"));

    // One run's report holds the log it printed.
    const CliResult one = RunCli(StartUpRun + "--report " + at("one.txt"));
    std::string printed;
    for (std::size_t b = 0, e; (e = one.out.find('\n', b)) != std::string::npos; b = e + 1)
        printed += one.out.substr(b, e - b) + "\r\n";
    EXPECT_EQ(ReadAll(dir / "one.txt"), "\xEF\xBB\xBFРасчет №1\r\n" + printed + "\r\n");

    std::ofstream(dir / "broken.quillmar") << "{\"format\": \"quillmar-set\",\n  \"version\": }";
    const CliResult broken = RunCli("--lang en --open " + at("broken.quillmar"));
    EXPECT_EQ(broken.status, 65);
    EXPECT_NE(broken.err.find("The set was not opened: line 2, column 14"), std::string::npos)
        << broken.err;
    EXPECT_EQ(RunCli("--open " + at("none.quillmar")).status, 65);
    EXPECT_EQ(RunCli("--open " + at("s.quillmar") + " --sweep rpm=1:2:1").status, 64);
    fs::remove_all(dir);
}

// A set the page wrote on another maths library opens and converts with the page's figures.
TEST(Cli, OpensASetThePageWrote) {
    const fs::path out =
        fs::temp_directory_path() / ("quillmar-cli-page-set-" + std::to_string(getpid()));
    const std::string page = std::string(QUILLMAR_TEST_DATA) + "/page-set.quillmar";
    ASSERT_EQ(RunCli("--open '" + page + "' --set '" + out.string() + "'").status, 0);
    EXPECT_NE(ReadAll(out).find("\"V3\": 0.3822079666774766"), std::string::npos);
    fs::remove(out);
}

// --open with --json prints each run as the JSON --json prints for the run itself, a line each,
// with the run's group and note after it; the runs added one by one name their group in the
// language. A refused file prints nothing.
TEST(Cli, OpenedSetPrintsEachRunAsJson) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-open-json-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto at = [&](const char* name) { return "'" + (dir / name).string() + "'"; };
    const std::string sweep = "--diameter 100 --length 200 --nozzle 5 --thickness 0.5 "
                              "--sweep rpm=50:70:10 --check --plan --json --price 9";
    const CliResult swept = RunCli(sweep + " --set " + at("s.quillmar"));
    ASSERT_EQ(swept.status, 0) << swept.err;
    // The first run joins the runs added one by one, with a note that JSON has to escape.
    std::string file = ReadAll(dir / "s.quillmar");
    const std::string group = "\"group\": 1,\n\t\t\t\"note\": \"\"";
    const auto first = file.find(group);
    ASSERT_NE(first, std::string::npos);
    file.replace(first, group.size(), "\"group\": 0,\n\t\t\t\"note\": \"вал №7, \\\"до\\\"\\n\"");
    std::ofstream(dir / "s.quillmar", std::ios::binary | std::ios::trunc) << file;

    const CliResult opened =
        RunCli("--lang en --open " + at("s.quillmar") + " --check --plan --json");
    ASSERT_EQ(opened.status, 0) << opened.err;
    const std::string tails[] = {R"(,"group":"Added","note":"вал №7, \"до\"\n"})",
                                 R"(,"group":"n 50…70 / 10","note":""})",
                                 R"(,"group":"n 50…70 / 10","note":""})"};
    std::string expected;
    std::size_t k = 0;
    for (std::size_t b = 0, e; (e = swept.out.find('\n', b)) != std::string::npos; b = e + 1)
        expected += swept.out.substr(b, e - b - 1) + tails[k++] + "\n";
    EXPECT_EQ(k, 3u);
    EXPECT_EQ(opened.out, expected);
    EXPECT_NE(RunCli("--lang ru --open " + at("s.quillmar") + " --json")
                  .out.find(R"("group":"Добавленные")"),
              std::string::npos);

    std::ofstream(dir / "broken.quillmar") << "{}";
    const CliResult broken = RunCli("--open " + at("broken.quillmar") + " --json");
    EXPECT_EQ(broken.status, 65);
    EXPECT_TRUE(broken.out.empty());
    fs::remove_all(dir);
}

// Two jobs' files opened together make one set: their runs in order, each with its group, note
// and assumptions, so that a steel shaft keeps its plan beside a zinc pipe's. Written again and
// reopened, the set gives the same lines.
TEST(Cli, OpenedFilesJoinKeepingEachRunsOwn) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-join-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto at = [&](const char* name) { return "'" + (dir / name).string() + "'"; };
    ASSERT_EQ(RunCli("--diameter 100 --length 200 --nozzle 5 --rpm 100 --thickness 0.5 --set " +
                     at("shaft.quillmar"))
                  .status,
              0);
    std::string shaft = ReadAll(dir / "shaft.quillmar");
    shaft.replace(shaft.find("\"note\": \"\""), 10, "\"note\": \"вал №7\"");
    std::ofstream(dir / "shaft.quillmar", std::ios::binary) << shaft;
    ASSERT_EQ(RunCli("--diameter 800 --length 6000 --nozzle 5 --thickness 0.25 --material 5 "
                     "--sweep rpm=20:30:10 --density 7.13 --wire-diameter 2 --set " +
                     at("pipe.quillmar"))
                  .status,
              0);
    const auto lines = [&](const std::string& open) { return RunCli(open + " --plan").out; };
    const std::string alone =
        lines("--open " + at("shaft.quillmar")) + lines("--open " + at("pipe.quillmar"));
    std::string expected;
    int number = 0;
    for (std::size_t b = 0, e; (e = alone.find('\n', b)) != std::string::npos; b = e + 1) {
        const std::string line = alone.substr(b, e - b);
        expected += std::to_string(++number) + line.substr(line.find('\t')) + "\n";
    }
    EXPECT_EQ(number, 3);
    const std::string both = "--open " + at("shaft.quillmar") + " --open " + at("pipe.quillmar");
    EXPECT_EQ(lines(both), expected);
    ASSERT_EQ(RunCli(both + " --set " + at("job.quillmar")).status, 0);
    EXPECT_EQ(lines("--open " + at("job.quillmar")), expected);
    const std::string job = ReadAll(dir / "job.quillmar");
    EXPECT_NE(job.find("\"note\": \"вал №7\""), std::string::npos);
    EXPECT_NE(job.find("\"groups\": [\n\t\t\"n 20…30 / 10\"\n\t]"), std::string::npos) << job;
    EXPECT_NE(job.find("\"density\": 7.13"), std::string::npos);
    // An option given overrides that assumption in every run's own, and nothing else: the
    // pipe's runs have these two already, the shaft's not.
    const auto pipeRuns = [](const std::string& out) { return out.substr(out.find("\n2\t")); };
    const std::string overridden = lines(both + " --density 7.13 --wire-diameter 2");
    EXPECT_NE(overridden.substr(0, overridden.find('\n')), expected.substr(0, expected.find('\n')));
    EXPECT_EQ(pipeRuns(overridden), pipeRuns(expected));
    fs::remove_all(dir);
}
