// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "CliRun.h"

// The lines, the report and the table are the same bytes for any number of threads.
TEST(Cli, SweepOutputIsTheSameForAnyNumberOfJobs) {
    // The process id in the name gives test processes running at the same time separate
    // directories.
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-jobs-" + std::to_string(getpid()));
    // A directory left by an earlier process with the same id would otherwise bring its files into
    // this run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string first[3];
    // One job has to come first: its output fills first[], and the passes with 2 and 5 jobs are
    // compared with it.
    for (const int jobs : {1, 2, 5}) {
        const fs::path report = dir / ("r" + std::to_string(jobs));
        const fs::path table = dir / ("t" + std::to_string(jobs));
        const CliResult r = RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 "
                                   "--h-from 140 --sweep rpm=0:300:7 --jobs " +
                                   std::to_string(jobs) + " --report '" + report.string() +
                                   "' --csv '" + table.string() + "'");
        // The sweep starts at 0 rpm, which fails, and one failed value sets the status of the
        // whole sweep.
        EXPECT_EQ(r.status, 2);
        // The runs' clock stamps may cross a minute between two sweeps.
        const std::string got[3] = {r.out,
                                    std::regex_replace(ReadAll(report),
                                                       std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d)"),
                                                       "DATE"),
                                    ReadAll(table)};
        for (int i = 0; i < 3; ++i) {
            if (jobs == 1)
                first[i] = got[i];
            else
                EXPECT_EQ(got[i], first[i]) << jobs << " jobs, output " << i;
        }
    }
    // Steps of 7 from 0 reach 294, the next being 301 and past the end, so there are 294 / 7 + 1 =
    // 43 values. The failed one has its line too.
    EXPECT_EQ(Lines(first[0]), 43u);
    fs::remove_all(dir);
}

// Each line of a run goes on with the check's seven columns, unrounded like the rest of it.
TEST(Cli, SweepWithCheckAppendsItsColumns) {
    const CliResult r =
        RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 --lang en --check "
               "--sweep rpm=0:100:50 --decimal-separator .");
    EXPECT_EQ(r.status, 2);
    std::vector<std::vector<std::string>> lines;
    std::istringstream text(r.out);
    for (std::string line; std::getline(text, line);) {
        lines.emplace_back();
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');)
            lines.back().push_back(field);
    }
    ASSERT_EQ(lines.size(), 3u);
    // A failed value's line stops after the value and the error text, with no empty columns to
    // fill it out.
    EXPECT_EQ(lines[0], (std::vector<std::string>{"0", "Runtime Error occured"}));
    // v, l, p, N, deviation, wire, time at 50 and 100 rpm, as the check rounds them.
    const double expected[2][7] = {{15.7, 3000, 7.96, 4, 0.0865, 0.354, 0.718},
                                   {31.4, 1500, 3.98, 4, 0.0144, 0.354, 0.719}};
    for (std::size_t k = 0; k < 2; ++k) {
        ASSERT_EQ(lines[k + 1].size(), 15u);
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_NEAR(std::stod(lines[k + 1][8 + i]), expected[k][i], expected[k][i] * 0.005)
                << k << ' ' << i;
    }
}

TEST(Cli, SweepPrintsALinePerValueAndWritesTheSet) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-sweep-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "Report.txt";
    const fs::path table = dir / "Set.csv";
    const CliResult r = RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 --lang en "
                               "--sweep rpm=0:100:50 --report '" +
                               report.string() + "' --csv '" + table.string() + "'");
    EXPECT_EQ(r.status, 2);
    // Every number unrounded, to 15 significant digits.
    EXPECT_EQ(r.out, "0\tRuntime Error occured\n"
                     "50\t85\t131\t0.499567567666454\t0.0216216166773142\t0.0416666666666667\t"
                     "0.397844081288919\t0.502709502054293\n"
                     "100\t84\t78.5\t0.499928099149268\t0.00359504253659715\t0.0833333333333333\t"
                     "0.397557169397388\t0.50307230103071\n");
    // A failed value is told on its own output line, so standard error stays empty.
    EXPECT_TRUE(r.err.empty());

    // The set holds the two runs that succeeded.
    const std::string bytes = ReadAll(report);
    // The failed 0 rpm run takes no number: 50 rpm is run 1 and 100 rpm is run 2.
    EXPECT_NE(bytes.find("\r\nSolving №2\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("Solving №3"), std::string::npos);
    const std::string csv = ReadAll(table);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // byte order mark and the headings open the file.
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF№,Wire Material,", 0), 0u);
    // One heading row and two runs, each ended by a line break.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
    // The table puts 131 before 85, while the printed line has 85 first.
    EXPECT_NE(csv.find("\r\n1,ПП-Нп-14ст,3.18,100,200,5,50,0.5,131,85,"), std::string::npos);

    // Set.csv, written above, is a regular file, so a path beneath it cannot be created. This has
    // to run before the directory is removed.
    const CliResult unwritable =
        RunCli(StartUpRun + "--lang en --csv '" + (dir / "Set.csv" / "t.csv").string() + "'");
    EXPECT_EQ(unwritable.status, 73);
    EXPECT_NE(unwritable.err.find(": Not a directory\n"), std::string::npos) << unwritable.err;
    fs::remove_all(dir);
}

// Files already there are left alone when no run of a series succeeded, whether one value
// failed or all of them.
TEST(Cli, SweepWithoutASuccessKeepsTheFiles) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-keep-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "keep.txt";
    const fs::path table = dir / "keep.csv";
    // Both ranges hold the single value 0; a zero step is accepted there because one value needs
    // no step.
    for (const std::string range : {"0:0:1", "0:0:0"}) {
        // The temporary stream closes at the end of its statement, so the old text is on disk
        // before the command starts.
        std::ofstream(report) << "old report";
        std::ofstream(table) << "old table";
        const CliResult r =
            RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 "
                   "--sweep rpm=" +
                   range + " --report '" + report.string() + "' --csv '" + table.string() + "'");
        EXPECT_EQ(r.status, 2) << range;
        EXPECT_TRUE(ReadAll(report) == "old report") << range;
        EXPECT_TRUE(ReadAll(table) == "old table") << range;
        // Each file asked for gets its own message, the report's before the table's.
        EXPECT_EQ(r.err, "quillmar-cli: no run succeeded; " + report.string() +
                             " left as it was\nquillmar-cli: no run succeeded; " + table.string() +
                             " left as it was\n")
            << range;
    }
    fs::remove_all(dir);
}

// A value past the largest double runs as the range's end, never as an infinity.
TEST(Cli, SweepNearTheLargestDoubleStaysWithinItsRange) {
    // The start plus one step is about 1.79769313536e308, beyond the largest double, so plain
    // addition would overflow. The second value has to be the range's end instead.
    const CliResult r = RunCli(
        StartUpRun + "--lang en --sweep length=7.976931353623157e307:1.7976931348623157e308:1e308");
    EXPECT_EQ(r.status, 0);
    const std::size_t second = r.out.find('\n') + 1;
    EXPECT_EQ(Lines(r.out), 2u);
    // The 21 characters are the 20 of the number and the tab after it. The digits end in 231:
    // rounding 1.7976931348623157 up to 232 would name a number larger than a double can hold.
    EXPECT_EQ(r.out.substr(second, 21), "1.79769313486231E308\t");
}
