// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CliRun.h"

// Runs the built command-line program through RunCli and pins down what a user or script sees:
// exit status, the texts on both outputs, the report's bytes and the JSON. Most runs start from
// the options in StartUpRun and append more; where an option is given twice, the expectations rest
// on the later one taking effect. The expected texts and figures are literal, so a change of
// wording, rounding or calculation in the program shows up here.
TEST(Cli, ExitStatuses) {
    // The rows show the scheme: 1 for a run's value that does not read, 2 for a calculation that
    // fails, 3 for a run that accepted no mode, 64 for wrong usage and 65 for a set that cannot be
    // opened. Neighbouring rows mark the limits, such as 1024 jobs accepted and 1025 refused.
    const struct {
        // Goes through a shell, so '' is an empty argument and ' 2' keeps its leading space.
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
        {StartUpRun + "--json --open x.quillmar", 65}, // no such file
        {StartUpRun + "--check --efficiency 0", 64},
        {StartUpRun + "--check --density abc", 64},
        {StartUpRun + "--h-from 150 --h-to 75", 3}, // nothing accepted
        {StartUpRun + "--alpha-from 90 --sweep rpm=50:100:50", 3},
        {StartUpRun + "--alpha-from 90 --sweep rpm=0:100:50", 2}, // a failure wins
        {StartUpRun + "--alpha-to 84 --sweep rpm=50:100:50", 0},  // one value accepts a mode
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the arguments
    // name the row. A program ended by a signal also fails its row: RunCli then gives -1 or the
    // shell's status above 128.
    for (const auto& c : cases)
        EXPECT_EQ(RunCli(c.args).status, c.status) << c.args;
}

TEST(Cli, PrintsTheLogAndTheErrorText) {
    const CliResult ok = RunCli(StartUpRun + "--h-from 149 --lang en");
    // 19 lines of header, three candidates of five lines and 9 closing lines, 43 in all.
    EXPECT_EQ(Lines(ok.out), 19u + 3 * 5 + 9);
    EXPECT_NE(ok.out.find("Thickness Δ = 0.529 mm\n"), std::string::npos);
    // Standard output has bare line feeds, unlike the report, which ends its lines with CR LF.
    EXPECT_EQ(ok.out.find('\r'), std::string::npos);
    EXPECT_TRUE(ok.err.empty());

    const CliResult fault = RunCli(StartUpRun + "--rpm 0");
    EXPECT_EQ(Lines(fault.out), 19u); // the header written before the fault
    EXPECT_EQ(fault.err, "Произошла неизвестная ошибка\n");

    // Both separators in one number make it unreadable. This is found before the header is
    // printed, so the output is empty, while the zero speed above fails only after it.
    const CliResult unread = RunCli(StartUpRun + "--nozzle 1,2.5 --lang en");
    EXPECT_TRUE(unread.out.empty());
    EXPECT_EQ(unread.err, "Runtime converting error occured. Verify that the fields are filled\n");

    const CliResult list = RunCli("--list-materials --decimal-separator ,");
    // One line per material and no heading, so scripts can take the lines as they are.
    EXPECT_EQ(Lines(list.out), 8u);
    // Number, name and speed are separated by tabs, and the speed is written with the separator
    // asked for.
    EXPECT_NE(list.out.find("3\tПП-Нп-30Х4Г2М\t2,1 м/мин\n"), std::string::npos);

    // The version answers alone, even beside the options of a run, with the licence under it.
    const CliResult version = RunCli(StartUpRun + "--version");
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match at the very start only, so this means "begins with" and does
    // not search the rest of the text.
    EXPECT_EQ(version.out.rfind(std::string("quillmar-cli ") + QUILLMAR_VERSION + "\n", 0), 0u)
        << version.out;
    EXPECT_NE(version.out.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos)
        << version.out;
}

TEST(Cli, WritesTheReportOfOneRun) {
    const fs::path dir = fs::temp_directory_path() / "quillmar-cli-report";
    // The folder's name has no process id, so one left behind by an interrupted run is cleared
    // before use.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "Report.txt";
    const CliResult ok = RunCli(StartUpRun + "--report '" + report.string() + "'");
    // Stops here on failure, since the checks below read the report this run has to write.
    ASSERT_EQ(ok.status, 0);
    const std::string bytes = ReadAll(report);
    // The report begins with the UTF-8 byte order mark, directly followed by the title, and its
    // lines end with CR LF.
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF"
                          "Расчет №1\r\n====",
                          0),
              0u);
    // Two line ends in a row: the report closes with an empty line.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");

    // A regular file where the path needs a folder makes the write fail even for root, whom
    // missing permissions would not stop. The temporary stream closes the file at the end of this
    // statement, before the program runs.
    std::ofstream(dir / "plain") << "x";
    const CliResult failed =
        RunCli(StartUpRun + "--report '" + (dir / "plain" / "r.txt").string() + "'");
    EXPECT_EQ(failed.status, 73);
    // In the language of the messages, Russian unless asked.
    EXPECT_NE(failed.err.find(": Это не папка\n"), std::string::npos) << failed.err;
    fs::remove_all(dir);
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
        // C++ turns each doubled backslash into one, and the shell's printf then turns \302 into
        // that byte. The value is a separate word here and joined with = in the loop below, so
        // both spellings are covered.
        const CliResult r = RunCli("--list-materials --decimal-separator " + bad);
        EXPECT_EQ(r.status, 64) << bad;
        EXPECT_NE(r.err.find("--decimal-separator: must be one character"), std::string::npos)
            << bad;
    }
    // The first two take two bytes each in UTF-8, so the length is counted in characters, not
    // bytes. A letter is fine if no number contains it: x passes, while e is refused because of
    // exponents such as 1e9.
    for (const std::string good : {"·", "٫", "x", "/"}) {
        const CliResult r = RunCli("--list-materials --decimal-separator=" + good);
        EXPECT_EQ(r.status, 0) << good;
        // The list has to show the separator in use: with x, one speed reads 3x18.
        EXPECT_NE(r.out.find("\t3" + good + "18 "), std::string::npos) << good;
    }
}

TEST(Cli, CheckFollowsTheLogInTheRunsLanguage) {
    const CliResult r =
        RunCli(StartUpRun + "--lang en --decimal-separator . --check --efficiency 50 --price 10");
    EXPECT_EQ(r.status, 0);
    const auto check = r.out.find("\n=====  Mode check  =====\n");
    // Needed before substr below, which throws when given npos.
    ASSERT_NE(check, std::string::npos);
    // If the accuracy line were missing, find would give npos, the largest value, and the
    // comparison would fail too.
    EXPECT_LT(r.out.find("Accuracy: 0.0036 %\n"), check); // after the log
    // Compared up to the end of the output, so nothing may follow the check. The figures hang
    // together: 0.4999 mm at a limit of 0.15 mm takes 3.33 traverses, rounded up to 4; 31.6 cm³ at
    // 7.85 g/cm³ is 0.248 kg; at 50 % efficiency that needs 0.496 kg of wire, which at a price of
    // 10 costs 4.96.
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

    // The distance range runs backwards, so no mode is accepted. The check still prints its
    // heading and says what to widen, and the status stays 3.
    const CliResult none = RunCli(StartUpRun + "--h-from 150 --h-to 75 --lang en --check");
    EXPECT_EQ(none.status, 3);
    EXPECT_NE(none.out.find("Mode check  =====\n\nh, α, Δc, V3 and t are the model's; the rest "
                            "is the check's estimate from its assumptions\nNo mode came within 2 "
                            "% in these ranges: widen the distance or angle range\n"),
              std::string::npos);

    // The percent sign makes the text no number. An assumption of the check that does not read is
    // a usage error, 64, whereas an unreadable value of the run itself gives 1.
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
    // Also guards the searches below, which start from this position.
    ASSERT_NE(plan, std::string::npos);
    // Fails as well when the check is missing, since npos is greater than any position found.
    EXPECT_LT(check, plan);
    // Searched from the plan's heading on, because the check has a "Passes N" line of its own.
    EXPECT_NE(r.out.find("Passes N: 10\nSurface speed v = Q_c·N / (p·T): 15.98 mpm (window "
                         "15–60 mpm)\nRotation speed n = v / (π·D): 50.88 rpm\n",
                         plan),
              std::string::npos);
    EXPECT_NE(r.out.find("Spraying time N·(L + 2e) / v_t: 3.931 min"), std::string::npos);
    // 277.44 for wire and 196.54 for time add up to 473.98. The time cost is 3.931 min at 3000 an
    // hour. The check prints a wire cost too, but without these lines after it.
    EXPECT_NE(r.out.find("Wire cost: 277.44\nSpraying time cost: 196.54\nCost, total: 473.98\n"),
              std::string::npos);

    const CliResult none =
        RunCli(StartUpRun + "--h-from 100 --h-to 200 --alpha-to 30 --plan --lang ru");
    // The plan is printed, yet the status still says that no mode was accepted.
    EXPECT_EQ(none.status, 3);
    EXPECT_NE(none.out.find("=====  План процесса  =====\n"), std::string::npos);
    EXPECT_NE(none.out.find("Частота вращения n = v / (π·D): 50.15 об/мин\n"), std::string::npos);

    // Four kinds of refusal: a number that is not whole, a range whose minimum is above its
    // maximum, a value below its limit, and an assumption given without an option that uses it.
    // The -1 is read as the value of --run-off, not as another option.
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
    // One line for 50 and one for 100 rpm, with no heading line.
    ASSERT_EQ(Lines(sweep.out), 2u);
    const std::string first = sweep.out.substr(0, sweep.out.find('\n'));
    // 21 tabs separate 22 columns; the plan's seven are the last of them.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\t'), 21);
    // The plan works out its own passes and rotation speed: this line is for 50 rpm, yet it gives
    // 50.147328.
    EXPECT_NE(first.find("\t11\t50.147328\t"), std::string::npos);
    EXPECT_EQ(first.substr(first.size() - 2), "\t1");
}

// --json: one object per run in place of the log, read back with every key, each number the
// double the run computed; a sweep's objects one a line in its order.
TEST(Cli, JsonReadsBackInFullPrecision) {
    const CliResult r = RunCli(StartUpRun + "--json --check --plan --price 450");
    EXPECT_EQ(r.status, 0);
    // The whole output is parsed as one object next, so it has to be a single line.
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
    // Not the 4 passes of the check above: that one judges the mode found, while the plan chooses
    // its passes itself.
    EXPECT_EQ(plan["passes"], 11);
    EXPECT_EQ(plan["feasible"], true);
    // Neighbouring doubles near 4.39 lie about 9e-16 apart, so the tolerance allows for a
    // difference in the last few bits and no more.
    EXPECT_NEAR(plan["time_min"].get<double>(), 4.387073225516621, 1e-14);
    // Wire alone, as no hourly cost is given: 0.44038 kg at 450 comes to about 198.17.
    EXPECT_NEAR(plan["cost"].get<double>(), 0.44038397019071207 * 450, 1e-12);
    EXPECT_EQ(r.out.find("Accuracy"), std::string::npos); // no log

    const CliResult none =
        RunCli(StartUpRun + "--json --plan --h-from 100 --h-to 200 --alpha-to 30");
    EXPECT_EQ(none.status, 3);
    const auto nothing = nlohmann::json::parse(none.out);
    // Without an accepted mode the key stays and holds null, so a reader can tell "none found"
    // from a missing field. The check is absent because this run does not ask for it.
    EXPECT_TRUE(nothing["best"].is_null());
    EXPECT_FALSE(nothing.contains("check"));
    // Exactly equal although the distance and angle ranges differ: they have no influence on the
    // plan's rotation speed.
    EXPECT_EQ(nothing["plan"]["rpm"].get<double>(), plan["rpm"].get<double>());

    // A failed calculation still prints a complete object, with the input as given and an error
    // beside the null mode. The plan is there even at 0 rpm, because it does not use the speed
    // given.
    const CliResult failed = RunCli(StartUpRun + "--json --plan --rpm 0 --lang en");
    EXPECT_EQ(failed.status, 2);
    const auto fault = nlohmann::json::parse(failed.out);
    EXPECT_TRUE(fault["best"].is_null());
    EXPECT_EQ(fault["input"]["n"], 0);
    EXPECT_FALSE(fault["plan"].is_null());
    EXPECT_TRUE(fault.contains("error"));

    // A negative step counts downwards, from 150 to 50. With two jobs the runs may finish in
    // another order, but the lines have to keep that of the sweep.
    const CliResult sweep = RunCli("--diameter 100 --length 200 --nozzle 5 --thickness 0.5 "
                                   "--json --plan --sweep rpm=150:50:-50 --jobs 2");
    EXPECT_EQ(sweep.status, 0);
    std::istringstream lines(sweep.out);
    std::vector<double> rpms;
    // Parsed line by line: the output as a whole is not one JSON document.
    for (std::string line; std::getline(lines, line);)
        rpms.push_back(nlohmann::json::parse(line)["input"]["n"].get<double>());
    EXPECT_EQ(rpms, (std::vector<double>{150, 100, 50}));
}
