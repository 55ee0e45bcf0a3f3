// SPDX-License-Identifier: GPL-3.0-or-later
// quillmar-cli: one run of the mode solver, or a series of runs, from the command line, for
// scripting and batch work. Prints the calculation log, or a line per run of a series; see the
// README for the options and exit statuses.

#include <clocale>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "CheckOptions.h"
#include "ExitStatus.h"
#include "InterruptStop.h"
#include "OptionChecks.h"
#include "ProjectInfo.h"
#include "StandardOutput.h"
#include "Sweep.h"
#include "SystemLocale.h"
#include "results/CsvTable.h"
#include "base/FileReplace.h"
#include "results/ProcessSheet.h"
#include "results/ReportFile.h"
#include "results/ResultSet.h"
#include "results/RunJson.h"
#include "results/SetFile.h"
#include "solver/ModeCheck.h"
#include "solver/NumberText.h"
#include "solver/ProcessPlan.h"
#include "solver/SolveRun.h"
#include "tables/UMaterials.h"
#include "tables/Ulangs.h"

namespace {

using namespace quillmar::cli;

struct TCliOptions {
    quillmar::TFieldTexts fields;
    std::string velocity;
    std::string lang = "ru";
    std::string decimalSeparator;
    std::string report;
    std::string csv;
    std::string set;
    std::string open;
    std::string sheet;
    std::optional<TSweep> sweep;
    std::size_t jobs = 0; // one thread per core
    bool listMaterials = false;
    bool json = false;
    TCheckOptions check;
    quillmar::TCheckAssumptions assumptions;

    TRunLines Lines() const { return {assumptions, check.Asked(), check.PlanAsked(), json}; }
    // Files are asked for that keep the assumptions.
    bool KeepsAssumptions() const { return !csv.empty() || !set.empty() || !sheet.empty(); }
};

void PrintMaterials(const std::vector<quillmar::TMaterials>& materials, const quillmar::TLang& lang,
                    const std::string& sep) {
    for (std::size_t i = 0; i < materials.size(); ++i)
        std::cout << i << '\t' << materials[i].Name << '\t'
                  << quillmar::Fmt(materials[i].Velocity, sep) << ' '
                  << lang.Units[quillmar::TUnit::Mpm] << '\n';
}

// Prints each log line as it is written, so memory does not grow with the log; a report made
// later writes the log again from the run's recipe.
class TPrintedLog final : public quillmar::TLogSink {
public:
    void AddLine(std::string_view line) override {
        std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
        std::cout.put('\n');
    }
};

// Takes a log that --json prints in its place.
class TDroppedLog final : public quillmar::TLogSink {
public:
    void AddLine(std::string_view) override {}
};

bool FilesAsked(const TCliOptions& opt) {
    return !(opt.report.empty() && opt.csv.empty() && opt.set.empty() && opt.sheet.empty());
}

// Says of each file asked for that it keeps what it held, and why.
void TellFilesKept(const TCliOptions& opt, const std::string& why) {
    for (const std::string* path : {&opt.report, &opt.csv, &opt.set, &opt.sheet})
        if (!path->empty())
            std::cerr << "quillmar-cli: " << why << "; " << *path << " left as it was\n";
}

// Writes the set to the files asked for; a file that cannot be written is reported. Ctrl+C
// abandons a write that waits for a pipe's reader.
int WriteSetFiles(const TCliOptions& opt, const quillmar::TSetContents& contents,
                  const quillmar::TLang& lang, const quillmar::TLocaleFormat& locale,
                  const std::stop_token& stop) {
    const std::vector<quillmar::TTakes>& set = contents.takes;
    // A series with no successful run has nothing to write: files already there keep theirs.
    if (set.empty()) {
        TellFilesKept(opt, "no run succeeded");
        return ExitSuccess;
    }
    const auto write = [&stop](const std::string& path, const quillmar::TByteSource& source) {
        const auto error = quillmar::WriteFileReplacing(path, source, stop);
        if (!error)
            return ExitSuccess;
        std::cerr << "quillmar-cli: cannot write " << path << ": " << *error << '\n';
        return stop.stop_requested() ? ExitInterrupted : ExitCannotWrite;
    };
    if (!opt.report.empty())
        if (const int status = write(opt.report, [&](const quillmar::TBytePut& put) {
                quillmar::WriteReport(set, lang, put);
            }))
            return status;
    if (!opt.csv.empty()) {
        const std::string table =
            quillmar::CsvTableBytes(set, lang, locale.decimalSeparator, contents.assumptions);
        if (const int status =
                write(opt.csv, [&table](const quillmar::TBytePut& put) { put(table); }))
            return status;
    }
    if (!opt.set.empty()) {
        const std::string file = quillmar::SetFileBytes(contents);
        if (const int status =
                write(opt.set, [&file](const quillmar::TBytePut& put) { put(file); }))
            return status;
    }
    if (!opt.sheet.empty()) {
        std::vector<std::size_t> runs(set.size());
        for (std::size_t i = 0; i < runs.size(); ++i)
            runs[i] = i;
        const std::string sheet = quillmar::ProcessSheetHtml(
            contents, runs, lang, locale.decimalSeparator, quillmar::cli::LocalNow());
        if (const int status =
                write(opt.sheet, [&sheet](const quillmar::TBytePut& put) { put(sheet); }))
            return status;
    }
    return ExitSuccess;
}

int Run(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // Before any other thread starts: they all leave SIGINT to its watcher.
    const quillmar::cli::TInterruptStop interrupt;
    const auto materials = quillmar::FillMaterials();
    const auto langs = quillmar::FillLangs();
    quillmar::TLocaleFormat locale = quillmar::cli::SystemLocaleFormat();

    TCliOptions opt;
    CLI::App app{"Quillmar: finds the spraying distance and angle that lay the required coating "
                 "thickness on a rotating cylindrical workpiece, and prints the calculation log."};
    app.get_formatter()->column_width(34);
    app.set_version_flag("--version", quillmar::VersionText("quillmar-cli"));
    // As in most tools, an option given twice takes its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    auto* diameter = app.add_option("--diameter", opt.fields.diameter, "Workpiece diameter D, mm");
    auto* length = app.add_option("--length", opt.fields.length, "Workpiece length L, mm");
    auto* nozzle = app.add_option("--nozzle", opt.fields.nozzle, "Nozzle diameter d, mm");
    auto* rpm = app.add_option("--rpm", opt.fields.rpm, "Rotation speed n, rpm");
    auto* thickness =
        app.add_option("--thickness", opt.fields.thickness, "Required coating thickness, mm");
    app.add_option("--h-from", opt.fields.hFrom, "Distance range start, mm")->capture_default_str();
    app.add_option("--h-to", opt.fields.hTo, "Distance range end, mm")->capture_default_str();
    app.add_option("--alpha-from", opt.fields.alphaFrom, "Angle range start, degrees")
        ->capture_default_str();
    app.add_option("--alpha-to", opt.fields.alphaTo, "Angle range end, degrees")
        ->capture_default_str();
    auto* material = app.add_option("--material", opt.fields.materialIndex,
                                    "Wire material row (--list-materials)")
                         ->check(CLI::Range(0, static_cast<int>(materials.size()) - 1))
                         ->capture_default_str();
    app.add_option("--velocity", opt.velocity, "Typed wire feed velocity V1, m/min (no row)")
        ->excludes(material);
    app.add_option("--lang", opt.lang, "Language of the log and messages")
        ->check(CLI::IsMember({"ru", "en"}))
        ->capture_default_str();
    app.add_option("--decimal-separator", opt.decimalSeparator,
                   "Decimal separator (default: the user's locale)")
        ->check(quillmar::cli::DecimalSeparator());
    app.add_option("--report", opt.report, "Also write the report file of the set of runs")
        ->check(quillmar::cli::NonEmptyFileName());
    app.add_option("--csv", opt.csv, "Also write the set of runs as a CSV table")
        ->check(quillmar::cli::NonEmptyFileName());
    app.add_option("--set", opt.set, "Also write the set of runs as a set file (.quillmar)")
        ->check(quillmar::cli::NonEmptyFileName());
    app.add_option("--sheet", opt.sheet,
                   "Also write the process sheet of the set's runs, a page each (HTML)")
        ->check(quillmar::cli::NonEmptyFileName());
    auto* openFile = app.add_option("--open", opt.open,
                                    "Read and check a set file instead of running; with --report, "
                                    "--csv, --set or --sheet, convert it")
                         ->check(quillmar::cli::NonEmptyFileName());
    auto* sweep = app.add_option_function<std::string>(
                         "--sweep",
                         [&opt](const std::string& text) {
                             opt.sweep = ParseSweep(text);
                             if (!opt.sweep)
                                 throw CLI::ValidationError(
                                     "--sweep", "expects NAME=FROM:TO:STEP with NAME one "
                                                "of rpm, velocity, diameter, length, "
                                                "nozzle, thickness");
                         },
                         "Run a series with one field varied: NAME=FROM:TO:STEP")
                      ->type_name("NAME=FROM:TO:STEP");
    openFile->excludes(sweep);
    app.add_option("--jobs", opt.jobs, "Threads a series runs on (default: one per core)")
        ->check(quillmar::cli::Count(1024));
    app.add_flag("--list-materials", opt.listMaterials, "Print the material table and exit");
    app.add_flag("--json", opt.json,
                 "Print one JSON object per run instead of the log (a line per value of a sweep)")
        ->excludes(openFile);
    opt.check.AddTo(app);

    try {
        const std::vector<std::string> args = quillmar::cli::WithEmptyValues(argc, argv);
        std::vector<const char*> pointers;
        for (const auto& arg : args)
            pointers.push_back(arg.c_str());
        app.parse(static_cast<int>(pointers.size()), pointers.data());
        if (app.count("--decimal-separator"))
            locale.decimalSeparator = opt.decimalSeparator;
        opt.assumptions = opt.check.Read(langs[opt.lang == "en" ? 1 : 0], locale.decimalSeparator,
                                         opt.KeepsAssumptions());
        if (!opt.listMaterials && opt.open.empty())
            for (const auto* required : {diameter, length, nozzle, rpm, thickness})
                // A sweep gives its field its values.
                if (required->count() == 0 &&
                    !(opt.sweep && required->get_name() == "--" + opt.sweep->name))
                    throw CLI::RequiredError(required->get_name());
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : ExitUsage;
    }

    const int langIndex = opt.lang == "en" ? 1 : 0;
    const quillmar::TLang& lang = langs[langIndex];
    if (opt.listMaterials) {
        PrintMaterials(materials, lang, locale.decimalSeparator);
        return 0;
    }
    if (app.count("--velocity")) {
        opt.fields.materialIndex = -1;
        opt.fields.materialText = opt.velocity;
    }

    if (!opt.open.empty()) {
        auto read = quillmar::ReadSetFile(opt.open, {interrupt.Token(), {}});
        if (const auto* refusal = std::get_if<quillmar::TSetRefusal>(&read)) {
            // A cancelled reading says so as a refused one does.
            std::cerr << opt.open << ": " << quillmar::SetRefusalText(*refusal, lang) << '\n';
            return refusal->kind == quillmar::TSetRefusal::Kind::Cancelled ? ExitInterrupted
                                                                           : ExitRefusedFile;
        }
        quillmar::TSetContents set = std::get<quillmar::TSetFileContents>(std::move(read)).set;
        // The options given override what the file stores.
        set.assumptions =
            opt.check.Read(lang, locale.decimalSeparator, opt.KeepsAssumptions(), set.assumptions);
        opt.assumptions = set.assumptions;
        // Converting a set of no runs would write files of nothing: the asked files keep theirs.
        if (set.takes.empty() && FilesAsked(opt)) {
            TellFilesKept(opt, opt.open + " holds no runs");
            return ExitRefusedFile;
        }
        if (opt.check.Asked() || opt.check.PlanAsked()) {
            quillmar::cli::PrintSetLines(set.takes, opt.Lines(), locale.decimalSeparator,
                                         std::cout);
            std::cout.flush();
        }
        return WriteSetFiles(opt, set, lang, locale, interrupt.Token());
    }

    quillmar::TResultSet set;
    set.SetAssumptions(opt.assumptions);
    if (opt.sweep) {
        std::vector<quillmar::TTakes> takes;
        const int status =
            RunSweep(*opt.sweep, opt.fields, materials, langs, langIndex, locale, interrupt.Token(),
                     takes, std::cout, std::cerr, opt.jobs, opt.Lines());
        std::cout.flush();
        if (status != ExitSuccess && status != ExitGeneral && status != ExitNoMode)
            return status;
        // The sweep's runs are one series.
        const std::size_t group = set.AddGroup(
            {quillmar::SeriesGroupName(opt.sweep->field, opt.sweep->from, opt.sweep->to,
                                       opt.sweep->step, locale.decimalSeparator)});
        set.Append(std::move(takes), group);
        const int written = WriteSetFiles(opt, set.Contents(), lang, locale, interrupt.Token());
        return written != ExitSuccess ? written : status;
    }

    TPrintedLog printed;
    TDroppedLog dropped;
    const quillmar::TSolveRun run = quillmar::Solve(
        opt.fields, materials, lang, locale, quillmar::cli::LocalNow(),
        opt.json ? static_cast<quillmar::TLogSink&>(dropped) : printed, {interrupt.Token(), {}});
    if (run.failure == quillmar::RunFailureKind::Cancelled) {
        std::cout.flush();
        return ExitInterrupted;
    }
    if (opt.json)
        std::cout << quillmar::RunJson(run, lang,
                                       {&opt.assumptions, opt.check.Asked(), opt.check.PlanAsked()})
                  << '\n';
    else if (opt.check.Asked() && run.Succeeded())
        PrintCheck(std::cout, quillmar::CheckMode(run.input, run.best, opt.assumptions), lang,
                   locale.decimalSeparator);
    // The plan needs only the input: a run that failed after reading it has one too.
    if (!opt.json && opt.check.PlanAsked() && run.failure != quillmar::RunFailureKind::Conversion)
        PrintPlan(std::cout, quillmar::PlanProcess(run.input, opt.assumptions), lang,
                  locale.decimalSeparator);
    std::cout.flush();
    if (run.failure) {
        std::cerr << quillmar::FailureText(*run.failure, lang) << '\n';
        return *run.failure == quillmar::RunFailureKind::Conversion ? ExitConversion : ExitGeneral;
    }
    set.Add(quillmar::MakeTake(run, langIndex, locale));
    const int written = WriteSetFiles(opt, set.Contents(), lang, locale, interrupt.Token());
    if (written != ExitSuccess)
        return written;
    return quillmar::ModeAccepted(run.best) ? ExitSuccess : ExitNoMode;
}

} // namespace

int main(int argc, char** argv) {
    // The log is printed line by line through this buffer, flushed at the end.
    quillmar::cli::TStandardOutput out;
    const int status = Run(argc, argv);
    // Checked last: a log lost on a full disk or a closed output is no success. A failure
    // found earlier keeps its own status.
    if (!out.Finish() && status == 0)
        return ExitOutputFailed;
    return status;
}
