// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Isolated.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command-line front end with the given (shell-quoted) arguments; its standard
// output goes to a file read back, or where stdoutTo (a shell redirection) sends it.
CliResult RunCli(const std::string& args, const std::string& stdoutTo = "") {
    // CTest runs the cases of this file as separate processes at once: each needs its own files.
    const fs::path dir = fs::temp_directory_path();
    const std::string stem = "quillmar-cli-" + std::to_string(getpid());
    const fs::path out = dir / (stem + ".out");
    const fs::path err = dir / (stem + ".err");
    const std::string command = std::string("LC_ALL=C.UTF-8 '") + QUILLMAR_CLI + "' " + args + " " +
                                (stdoutTo.empty() ? ">'" + out.string() + "'" : stdoutTo) + " 2>'" +
                                err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    CliResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

const std::string StartUpRun = "--diameter 100 --length 200 --nozzle 5 --rpm 100 --thickness 0.5 ";

std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(Cli, ExitStatuses) {
    const struct {
        std::string args;
        int status;
    } cases[] = {
        {StartUpRun, 0},
        {StartUpRun + "--velocity 4,6 --decimal-separator .", 0},
        {StartUpRun + "--list-materials", 0},
        {"--list-materials", 0},
        {"--help", 0},
        {StartUpRun + "--nozzle abc", 1},
        {StartUpRun + "--velocity CuAl8", 1},
        {StartUpRun + "--rpm 0", 2},
        {StartUpRun + "--h-from 0 --h-to 1e17", 2},
        {"--length 200 --nozzle 5 --rpm 100 --thickness 0.5", 64}, // no diameter
        {StartUpRun + "--material 8", 64},
        {StartUpRun + "--material 1 --velocity 3", 64},
        {StartUpRun + "--lang de", 64},
        {StartUpRun + "--length=", 1}, // the empty text, as with --length ''
        {StartUpRun + "--report ''", 64},
        {StartUpRun + "--report=", 64},
        {StartUpRun + "-- --report=", 64}, // no option after --
        {StartUpRun + "--frobnicate", 64},
        {StartUpRun + "--sweep thickness=0.5:0,6:0.05", 0},
        {"--diameter 100 --length 200 --nozzle 5 --thickness 0.5 --sweep rpm=0:100:50", 2},
        {StartUpRun + "--sweep rpm=a:100:50", 1},
        {StartUpRun + "--nozzle abc --sweep rpm=50:100:50", 1},
        {StartUpRun + "--sweep rpm=50:100:0", 64},
        {StartUpRun + "--sweep rpm=50:50:0", 0}, // a single value needs no step
        {StartUpRun + "--sweep rpm=100:50:50", 64},
        {StartUpRun + "--sweep rpm=1:10001:1", 64},
        {StartUpRun + "--sweep rpm=1:2", 64},
        {StartUpRun + "--sweep angle=1:2:1", 64},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs 3", 0},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs 0", 64},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs two", 64},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs 1024", 0},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs 1025", 64},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs 99999999999999999999999", 64},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs 0x10", 64},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs ' 2'", 64},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs +2", 64},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs 2.0", 64},
        {StartUpRun + "--sweep rpm=50:100:50 --jobs=", 64},
        {StartUpRun + "--check --band 40 --pass-limit 0,1 --efficiency 65 --density 8 --price 9",
         0},
        {StartUpRun + "--check --density= --price=", 0}, // the wire's density, no cost
        {StartUpRun + "--band 40", 64},                  // an assumption needs --check
        {StartUpRun + "--plan --band 40 --wires 1 --surface-speed 10:80 --hourly-cost=", 0},
        {StartUpRun + "--h-from 100 --h-to 200 --alpha-to 30 --plan", 3},
        {StartUpRun + "--json --open x.quillmar", 64},
        {StartUpRun + "--check --efficiency 0", 64},
        {StartUpRun + "--check --density abc", 64},
        {StartUpRun + "--h-from 150 --h-to 75", 3}, // nothing accepted
        {StartUpRun + "--alpha-from 90 --sweep rpm=50:100:50", 3},
        {StartUpRun + "--alpha-from 90 --sweep rpm=0:100:50", 2}, // a failure wins
        {StartUpRun + "--alpha-to 84 --sweep rpm=50:100:50", 0},  // one value accepts a mode
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunCli(c.args).status, c.status) << c.args;
}

TEST(Cli, PrintsTheLogAndTheErrorText) {
    const CliResult ok = RunCli(StartUpRun + "--h-from 149 --lang en");
    EXPECT_EQ(Lines(ok.out), 19u + 3 * 5 + 9);
    EXPECT_NE(ok.out.find("Thickness Δ = 0.529 mm\n"), std::string::npos);
    EXPECT_EQ(ok.out.find('\r'), std::string::npos);
    EXPECT_TRUE(ok.err.empty());

    const CliResult fault = RunCli(StartUpRun + "--rpm 0");
    EXPECT_EQ(Lines(fault.out), 19u); // the header written before the fault
    EXPECT_EQ(fault.err, "Произошла неизвестная ошибка\n");

    const CliResult unread = RunCli(StartUpRun + "--nozzle 1,2.5 --lang en");
    EXPECT_TRUE(unread.out.empty());
    EXPECT_EQ(unread.err, "Runtime converting error occured. Verify that the fields are filled\n");

    const CliResult list = RunCli("--list-materials --decimal-separator ,");
    EXPECT_EQ(Lines(list.out), 8u);
    EXPECT_NE(list.out.find("3\tПП-Нп-30Х4Г2М\t2,1 м/мин\n"), std::string::npos);

    // The version answers alone, even beside the options of a run, with the licence under it.
    const CliResult version = RunCli(StartUpRun + "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind(std::string("quillmar-cli ") + QUILLMAR_VERSION + "\n", 0), 0u)
        << version.out;
    EXPECT_NE(version.out.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos)
        << version.out;
}

TEST(Cli, WritesTheReportOfOneRun) {
    const fs::path dir = fs::temp_directory_path() / "quillmar-cli-report";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "Report.txt";
    const CliResult ok = RunCli(StartUpRun + "--report '" + report.string() + "'");
    ASSERT_EQ(ok.status, 0);
    const std::string bytes = ReadAll(report);
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF"
                          "Расчет №1\r\n====",
                          0),
              0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");

    std::ofstream(dir / "plain") << "x";
    const CliResult failed =
        RunCli(StartUpRun + "--report '" + (dir / "plain" / "r.txt").string() + "'");
    EXPECT_EQ(failed.status, 73);
    EXPECT_NE(failed.err.find("Not a directory"), std::string::npos);
    fs::remove_all(dir);
}

// Ctrl+C during a long run: the lines so far are printed whole, then the cancel line, and the
// status is the shell's 128 + SIGINT.
TEST(Cli, InterruptedRunPrintsTheLinesSoFar) {
    const fs::path out =
        fs::temp_directory_path() / ("quillmar-cli-int-" + std::to_string(getpid()));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDOUT_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        // Every distance of a range that would take hours is accepted, so output flows at once.
        execl(QUILLMAR_CLI, QUILLMAR_CLI, "--diameter", "100", "--length", "200", "--nozzle", "5",
              "--rpm", "100", "--thickness", "149.85", "--h-from", "0", "--h-to", "1e9",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    while (!fs::exists(out) || fs::file_size(out) == 0)
        usleep(1000);
    kill(child, SIGINT);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 130);
    const std::string text = ReadAll(out);
    fs::remove(out);
    const std::string ending = "==========================\nРасчет прерван\n";
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    EXPECT_EQ((Lines(text) - 20) % 5, 0u); // the header, whole candidates, the cancel line
}

TEST(Cli, DecimalSeparatorIsOneCharacterThatCannotBePartOfANumber) {
    // Shell words; printf gives bytes that are not text.
    for (const std::string bad :
         {"''", "5", "e", "E", "+", "-", "' '", "\"$(printf '\\t')\"", "ab", ".,",
          "\"$(printf '\\302\\240')\"",         // no-break space
          "\"$(printf '\\342\\200\\257')\"",    // narrow no-break space
          "\"$(printf '\\302\\205')\"",         // next line, a control character
          "\"$(printf '\\377')\"",              // not UTF-8
          "\"$(printf '\\300\\256')\"",         // an overlong "."
          "\"$(printf '\\355\\240\\200')\""}) { // a surrogate
        const CliResult r = RunCli("--list-materials --decimal-separator " + bad);
        EXPECT_EQ(r.status, 64) << bad;
        EXPECT_NE(r.err.find("--decimal-separator: must be one character"), std::string::npos)
            << bad;
    }
    for (const std::string good : {"·", "٫", "x", "/"}) {
        const CliResult r = RunCli("--list-materials --decimal-separator=" + good);
        EXPECT_EQ(r.status, 0) << good;
        EXPECT_NE(r.out.find("\t3" + good + "18 "), std::string::npos) << good;
    }
}

TEST(Cli, FailedWriteOfStandardOutputExits74) {
    const std::string closed = RunCli(StartUpRun, ">&-").err;
    EXPECT_EQ(closed, "quillmar-cli: cannot write standard output: Bad file descriptor\n");

    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-full-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const auto skipped = RunIsolated(
        Isolation::PrivateMounts,
        [&] {
            MountTmpfs(dir);
            MakeDevice(dir / "full", 1, 7);
        },
        [&] {
            const std::string full = ">'" + (dir / "full").string() + "'";
            const std::string noRoom =
                "quillmar-cli: cannot write standard output: No space left on device\n";
            // A log longer than the output's buffer fails on the way, a short one at the end.
            for (const std::string& args : std::vector<std::string>{
                     StartUpRun, StartUpRun + "--h-from 149", "--help", "--list-materials"}) {
                const CliResult r = RunCli(args, full);
                EXPECT_EQ(r.status, 74) << args;
                EXPECT_EQ(r.err, noRoom) << args;
            }
            // A failure found before keeps its own status; the lost output is still told.
            const CliResult fault = RunCli(StartUpRun + "--rpm 0", full);
            EXPECT_EQ(fault.status, 2);
            EXPECT_EQ(fault.err, "Произошла неизвестная ошибка\n" + noRoom);
        });
    fs::remove_all(dir);
    if (skipped)
        GTEST_SKIP() << *skipped;
}

// The lines, the report and the table are the same bytes for any number of threads.
TEST(Cli, SweepOutputIsTheSameForAnyNumberOfJobs) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-jobs-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string first[3];
    for (const int jobs : {1, 2, 5}) {
        const fs::path report = dir / ("r" + std::to_string(jobs));
        const fs::path table = dir / ("t" + std::to_string(jobs));
        const CliResult r = RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 "
                                   "--h-from 140 --sweep rpm=0:300:7 --jobs " +
                                   std::to_string(jobs) + " --report '" + report.string() +
                                   "' --csv '" + table.string() + "'");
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
    EXPECT_EQ(Lines(first[0]), 43u);
    fs::remove_all(dir);
}

TEST(Cli, CheckFollowsTheLogInTheRunsLanguage) {
    const CliResult r =
        RunCli(StartUpRun + "--lang en --decimal-separator . --check --efficiency 50 --price 10");
    EXPECT_EQ(r.status, 0);
    const auto check = r.out.find("\n=====  Mode check  =====\n");
    ASSERT_NE(check, std::string::npos);
    EXPECT_LT(r.out.find("Accuracy: 0.0036 %\n"), check); // after the log
    EXPECT_EQ(r.out.substr(check),
              "\n=====  Mode check  =====\n\n"
              "h, α, Δc, V3 and t are the model's; the rest is the check's estimate from its "
              "assumptions\n"
              "Surface speed v = π·D·n: 31.4 mpm\n"
              "Spot width l = d + 2·h·tan α: 1500 mm (L = 200 mm, band 50 mm) — out of range: "
              "spot wider than the workpiece, wider than the typical band\n"
              "Pitch per revolution p = V3 / n: 3.98 mm/rev, p / l = 0.00265\n"
              "Thickness per traverse Δc: 0.4999 mm (limit 0.15 mm) — out of range: thicker "
              "than the pass limit in one traverse\n"
              "Passes N: 4, traverse N · V3 = 1.59 mpm\n"
              "Deviation |Δc − Δ| / Δ: 0.0144 %\n"
              "Coating: 31.6 cm³, 0.248 kg (density 7.85 g/cm³)\n"
              "Wire needed: 0.496 kg (DE 50 %)\n"
              "Spraying time t / DE: 1.01 min\n"
              "Wire cost: 4.96\n");

    const CliResult none = RunCli(StartUpRun + "--h-from 150 --h-to 75 --lang en --check");
    EXPECT_EQ(none.status, 3);
    EXPECT_NE(none.out.find("Mode check  =====\n\nh, α, Δc, V3 and t are the model's; the rest "
                            "is the check's estimate from its assumptions\nNo mode came within 2 "
                            "% in these ranges: widen the distance or angle range\n"),
              std::string::npos);

    const CliResult bad = RunCli(StartUpRun + "--lang en --check --efficiency 70%");
    EXPECT_EQ(bad.status, 64);
    EXPECT_NE(bad.err.find("--efficiency: Deposition efficiency DE, %: expects a number from 1 "
                           "to 100"),
              std::string::npos);
}

// The plan after the log and the check, in the run's language; it needs no mode, so a run that
// accepted nothing still prints it and keeps its exit status.
TEST(Cli, PlanFollowsTheCheckEvenWithoutAMode) {
    const CliResult r = RunCli(StartUpRun + "--lang en --check --plan --allowance 0.2 "
                                            "--wire-diameter 2 --price 450 --hourly-cost 3000");
    EXPECT_EQ(r.status, 0);
    const auto check = r.out.find("\n=====  Mode check  =====\n");
    const auto plan = r.out.find("\n=====  Process plan  =====\n");
    ASSERT_NE(plan, std::string::npos);
    EXPECT_LT(check, plan);
    EXPECT_NE(r.out.find("Passes N: 10\nSurface speed v = Q_c·N / (p·T): 15.98 mpm (window "
                         "15–60 mpm)\nRotation speed n = v / (π·D): 50.88 rpm\n",
                         plan),
              std::string::npos);
    EXPECT_NE(r.out.find("Spraying time N·(L + 2e) / v_t: 3.931 min"), std::string::npos);
    EXPECT_NE(r.out.find("Wire cost: 277.44\nSpraying time cost: 196.54\nCost, total: 473.98\n"),
              std::string::npos);

    const CliResult none =
        RunCli(StartUpRun + "--h-from 100 --h-to 200 --alpha-to 30 --plan --lang ru");
    EXPECT_EQ(none.status, 3);
    EXPECT_NE(none.out.find("=====  План процесса  =====\n"), std::string::npos);
    EXPECT_NE(none.out.find("Частота вращения n = v / (π·D): 50.15 об/мин\n"), std::string::npos);

    const struct {
        const char* args;
        const char* message;
    } bad[] = {
        {"--plan --wires 2,5", "--wires: Wires k: expects a whole number from 1 to 4"},
        {"--plan --surface-speed 60:15",
         "--surface-speed: Surface speed, min:max, mpm: expects MIN:MAX, numbers from 1 to 1000, "
         "MIN not above MAX"},
        {"--plan --run-off -1", "--run-off: Run-off at each end e, mm: expects a number from 0 "
                                "to 1000"},
        {"--wire-diameter 2", "--wire-diameter: needs --check, --plan, --csv, --set or --sheet"},
    };
    for (const auto& k : bad) {
        const CliResult r = RunCli(StartUpRun + "--lang en " + k.args);
        EXPECT_EQ(r.status, 64) << k.args;
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    }

    // A sweep's lines go on with the plan's seven columns after the check's.
    const CliResult sweep =
        RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 --check --plan "
               "--sweep rpm=50:100:50 --decimal-separator .");
    EXPECT_EQ(sweep.status, 0);
    ASSERT_EQ(Lines(sweep.out), 2u);
    const std::string first = sweep.out.substr(0, sweep.out.find('\n'));
    EXPECT_EQ(std::count(first.begin(), first.end(), '\t'), 21);
    EXPECT_NE(first.find("\t11\t50.147328\t"), std::string::npos);
    EXPECT_EQ(first.substr(first.size() - 2), "\t1");
}

// --json: one object per run in place of the log, read back with every key, each number the
// double the run computed; a sweep's objects one a line in its order.
TEST(Cli, JsonReadsBackInFullPrecision) {
    const CliResult r = RunCli(StartUpRun + "--json --check --plan --price 450");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(Lines(r.out), 1u);
    const auto run = nlohmann::json::parse(r.out);
    for (const char* key : {"input", "best", "check", "plan"})
        EXPECT_TRUE(run.contains(key)) << key;
    EXPECT_EQ(run["input"]["D"], 100);
    EXPECT_EQ(run["input"]["material"], 0);
    // The set file's figures of the same run, to the last bit.
    EXPECT_EQ(run["best"]["delta"].get<double>(), 0.49992809914926806);
    EXPECT_EQ(run["best"]["V3"].get<double>(), 0.39755716939738844);
    EXPECT_EQ(run["check"]["passes"], 4);
    const auto& plan = run["plan"];
    for (const char* key :
         {"wire_rate_kg_h", "passes", "surface_speed_m_min", "rpm", "pass_mm", "traverse_mm_min",
          "pitch_mm_rev", "time_min", "wire_kg", "coating_kg", "feasible", "cost"})
        EXPECT_TRUE(plan.contains(key)) << key;
    EXPECT_EQ(plan["passes"], 11);
    EXPECT_EQ(plan["feasible"], true);
    EXPECT_NEAR(plan["time_min"].get<double>(), 4.387073225516621, 1e-14);
    EXPECT_NEAR(plan["cost"].get<double>(), 0.44038397019071207 * 450, 1e-12);
    EXPECT_EQ(r.out.find("Accuracy"), std::string::npos); // no log

    const CliResult none =
        RunCli(StartUpRun + "--json --plan --h-from 100 --h-to 200 --alpha-to 30");
    EXPECT_EQ(none.status, 3);
    const auto nothing = nlohmann::json::parse(none.out);
    EXPECT_TRUE(nothing["best"].is_null());
    EXPECT_FALSE(nothing.contains("check"));
    EXPECT_EQ(nothing["plan"]["rpm"].get<double>(), plan["rpm"].get<double>());

    const CliResult failed = RunCli(StartUpRun + "--json --plan --rpm 0 --lang en");
    EXPECT_EQ(failed.status, 2);
    const auto fault = nlohmann::json::parse(failed.out);
    EXPECT_TRUE(fault["best"].is_null());
    EXPECT_EQ(fault["input"]["n"], 0);
    EXPECT_FALSE(fault["plan"].is_null());
    EXPECT_TRUE(fault.contains("error"));

    const CliResult sweep = RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 "
                                   "--json --plan --sweep rpm=150:50:-50 --jobs 2");
    EXPECT_EQ(sweep.status, 0);
    std::istringstream lines(sweep.out);
    std::vector<double> rpms;
    for (std::string line; std::getline(lines, line);)
        rpms.push_back(nlohmann::json::parse(line)["input"]["n"].get<double>());
    EXPECT_EQ(rpms, (std::vector<double>{150, 100, 50}));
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
    EXPECT_TRUE(r.err.empty());

    // The set holds the two runs that succeeded.
    const std::string bytes = ReadAll(report);
    EXPECT_NE(bytes.find("\r\nSolving №2\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("Solving №3"), std::string::npos);
    const std::string csv = ReadAll(table);
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF№,Wire Material,", 0), 0u);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
    EXPECT_NE(csv.find("\r\n1,ПП-Нп-14ст,3.18,100,200,5,50,0.5,131,85,"), std::string::npos);

    const CliResult unwritable =
        RunCli(StartUpRun + "--csv '" + (dir / "Set.csv" / "t.csv").string() + "'");
    EXPECT_EQ(unwritable.status, 73);
    EXPECT_NE(unwritable.err.find("Not a directory"), std::string::npos);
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
    for (const std::string range : {"0:0:1", "0:0:0"}) {
        std::ofstream(report) << "old report";
        std::ofstream(table) << "old table";
        const CliResult r =
            RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 "
                   "--sweep rpm=" +
                   range + " --report '" + report.string() + "' --csv '" + table.string() + "'");
        EXPECT_EQ(r.status, 2) << range;
        EXPECT_TRUE(ReadAll(report) == "old report") << range;
        EXPECT_TRUE(ReadAll(table) == "old table") << range;
        EXPECT_EQ(r.err, "quillmar-cli: no run succeeded; " + report.string() +
                             " left as it was\nquillmar-cli: no run succeeded; " + table.string() +
                             " left as it was\n")
            << range;
    }
    fs::remove_all(dir);
}

// A value past the largest double runs as the range's end, never as an infinity.
TEST(Cli, SweepNearTheLargestDoubleStaysWithinItsRange) {
    const CliResult r = RunCli(
        StartUpRun + "--lang en --sweep length=7.976931353623157e307:1.7976931348623157e308:1e308");
    EXPECT_EQ(r.status, 0);
    const std::size_t second = r.out.find('\n') + 1;
    EXPECT_EQ(Lines(r.out), 2u);
    EXPECT_EQ(r.out.substr(second, 21), "1.79769313486231E308\t");
}

// A reader that leaves (head) ends the printing, not the run: the report is still written,
// and the status tells of the lost output.
TEST(Cli, ClosedPipeStillWritesTheReport) {
    const fs::path report =
        fs::temp_directory_path() / ("quillmar-cli-pipe-" + std::to_string(getpid()) + ".txt");
    fs::remove(report);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        // A log longer than the pipe holds, so that the reader has left before it is written.
        execl(QUILLMAR_CLI, QUILLMAR_CLI, "--diameter", "100", "--length", "200", "--nozzle", "5",
              "--rpm", "100", "--thickness", "149.85", "--h-from", "0", "--h-to", "5000",
              "--report", report.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char head[10];
    EXPECT_EQ(read(pipeEnds[0], head, sizeof head), 10);
    close(pipeEnds[0]);
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 74);
    EXPECT_GT(ReadAll(report).size(), 1'000'000u);
    fs::remove(report);
}

// Ctrl+C ends a save into a pipe that waits: for a reader to open it, or for one that does
// not read to make room.
TEST(Cli, InterruptAbandonsAWaitingPipe) {
    const fs::path fifo =
        fs::temp_directory_path() / ("quillmar-cli-fifo-" + std::to_string(getpid()));
    for (const bool reader : {false, true}) {
        fs::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // Opened without waiting, and never read.
        const int held = reader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            setenv("LC_ALL", "C.UTF-8", 1);
            execl(QUILLMAR_CLI, QUILLMAR_CLI, "--diameter", "100", "--length", "200", "--nozzle",
                  "5", "--rpm", "100", "--thickness", "149.85", "--h-from", "0", "--h-to", "2000",
                  "--report", fifo.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (reader) {
            // The writer waits once the pipe is full.
            int queued = 0;
            while (ioctl(held, FIONREAD, &queued) == 0 && queued < 65536)
                usleep(1000);
        } else {
            usleep(500'000);
        }
        kill(child, SIGINT);
        int raw = 0;
        pid_t ended = 0;
        for (int tenth = 0; tenth < 50 && ended == 0; ++tenth) {
            usleep(100'000);
            ended = waitpid(child, &raw, WNOHANG);
        }
        if (ended == 0) {
            kill(child, SIGKILL);
            waitpid(child, &raw, 0);
            ADD_FAILURE() << "the save still waits, reader " << reader;
        } else {
            EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 130) << "reader " << reader;
        }
        if (held >= 0)
            close(held);
    }
    fs::remove(fifo);
}

// Ctrl+C while --open waits for a pipe's writer ends it within a second, with 130 and the
// cancel line.
TEST(Cli, InterruptEndsTheOpeningOfAPipeWithoutAWriter) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmar-cli-open-fifo-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path fifo = dir / "set.quillmar";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path err = dir / "err";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(QUILLMAR_CLI, QUILLMAR_CLI, "--lang", "en", "--open", fifo.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    usleep(300'000);
    kill(child, SIGINT);
    int raw = 0;
    pid_t ended = 0;
    for (int tenth = 0; tenth < 20 && ended == 0; ++tenth) {
        usleep(100'000);
        ended = waitpid(child, &raw, WNOHANG);
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &raw, 0);
        ADD_FAILURE() << "the opening still waits";
    } else {
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 130);
    }
    EXPECT_EQ(ReadAll(err), fifo.string() + ": The set was not opened: Solving cancelled\n");
    fs::remove_all(dir);
}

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
