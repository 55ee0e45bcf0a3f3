// quillmar-cli: one run of the mode solver from the command line, for scripting and batch
// work. Prints the calculation log; see the README for the options and exit statuses.

#include <clocale>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "InterruptStop.h"
#include "OptionChecks.h"
#include "StandardOutput.h"
#include "SystemLocale.h"
#include "results/ReportFile.h"
#include "solver/NumberText.h"
#include "solver/SolveRun.h"
#include "tables/UMaterials.h"
#include "tables/Ulangs.h"

namespace {

constexpr int ExitConversion = 1;
constexpr int ExitGeneral = 2;
constexpr int ExitUsage = 64;
constexpr int ExitCannotWrite = 73;
constexpr int ExitOutputFailed = 74;
constexpr int ExitInterrupted = 130; // 128 + SIGINT, as shells report it

struct TCliOptions {
    quillmar::TFieldTexts fields;
    std::string velocity;
    std::string lang = "ru";
    std::string decimalSeparator;
    std::string report;
    bool listMaterials = false;
};

void PrintMaterials(const std::vector<quillmar::TMaterials>& materials, const quillmar::TLang& lang,
                    const std::string& sep) {
    for (std::size_t i = 0; i < materials.size(); ++i)
        std::cout << i << '\t' << materials[i].Name << '\t'
                  << quillmar::Fmt(materials[i].Velocity, sep) << ' ' << lang.Units[5] << '\n';
}

// Prints each log line as it is written, so memory does not grow with the log; with a report
// to write, the log is also kept for it.
class TPrintedLog final : public quillmar::TLogSink {
public:
    explicit TPrintedLog(quillmar::TCalcLog* kept) : kept_(kept) {}
    void AddLine(std::string_view line) override {
        std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
        std::cout.put('\n');
        if (kept_)
            kept_->AddLine(line);
    }

private:
    quillmar::TCalcLog* kept_;
};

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
    app.add_option("--report", opt.report, "Also write the report file of a set holding this run")
        ->check(quillmar::cli::NonEmptyFileName());
    app.add_flag("--list-materials", opt.listMaterials, "Print the material table and exit");

    try {
        const std::vector<std::string> args = quillmar::cli::WithEmptyValues(argc, argv);
        std::vector<const char*> pointers;
        for (const auto& arg : args)
            pointers.push_back(arg.c_str());
        app.parse(static_cast<int>(pointers.size()), pointers.data());
        if (app.count("--decimal-separator"))
            locale.decimalSeparator = opt.decimalSeparator;
        if (!opt.listMaterials)
            for (const auto* required : {diameter, length, nozzle, rpm, thickness})
                if (required->count() == 0)
                    throw CLI::RequiredError(required->get_name());
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : ExitUsage;
    }

    const quillmar::TLang& lang = langs[opt.lang == "en" ? 1 : 0];
    if (opt.listMaterials) {
        PrintMaterials(materials, lang, locale.decimalSeparator);
        return 0;
    }
    if (app.count("--velocity")) {
        opt.fields.materialIndex = -1;
        opt.fields.materialText = opt.velocity;
    }

    const auto kept = opt.report.empty() ? nullptr : std::make_shared<quillmar::TCalcLog>();
    TPrintedLog printed(kept.get());
    const quillmar::TSolveRun run =
        quillmar::Solve(opt.fields, materials, lang, locale, quillmar::cli::LocalNow(), printed,
                        {interrupt.Token(), {}});
    std::cout.flush();
    if (run.failure == quillmar::RunFailureKind::Cancelled)
        return ExitInterrupted;
    if (run.failure) {
        const bool conversion = *run.failure == quillmar::RunFailureKind::Conversion;
        std::cerr << lang.Errors[conversion ? 0 : 1] << '\n';
        return conversion ? ExitConversion : ExitGeneral;
    }

    if (!opt.report.empty()) {
        const std::vector<quillmar::TTakes> set{quillmar::MakeTake(run.input, run.best, kept)};
        if (const auto error = quillmar::SaveReport(opt.report, set, lang)) {
            std::cerr << "quillmar-cli: cannot write " << opt.report << ": " << *error << '\n';
            return ExitCannotWrite;
        }
    }
    return 0;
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
