// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOptions.h"

#include <array>

#include <CLI/CLI.hpp>

#include "ExitStatus.h"
#include "OptionChecks.h"
#include "ProjectInfo.h"

namespace quillmar::cli {

namespace {

// The fields a run cannot go without, unless a sweep gives one its values.
using TRequiredFields = std::array<const CLI::Option*, 5>;

// Declares the command line, parses it into TCliOptions and settles what the parser cannot decide
// alone. The options are bound straight to the fields of opt, so a parse fills them in place. The
// assumptions are converted afterwards, once language and separator are known, and then the
// required fields are checked. Failures at each of these steps are thrown as parser errors and end
// in one handler, which prints them and gives the exit status.
TRequiredFields AddFieldOptions(CLI::App& app, TCliOptions& opt,
                                const std::vector<TMaterials>& materials) {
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
    return {diameter, length, nozzle, rpm, thickness};
}

// The language and separator, the files, --open, --sweep and what is printed.
void AddRunOptions(CLI::App& app, TCliOptions& opt) {
    // The codes come from LangCodes, so a language added there is accepted here without a change.
    app.add_option("--lang", opt.lang, "Language of the log and messages")
        ->check(CLI::IsMember(std::vector<std::string>(LangCodes.begin(), LangCodes.end())))
        ->capture_default_str();
    app.add_option("--decimal-separator", opt.decimalSeparator,
                   "Decimal separator (default: the user's locale)")
        ->check(DecimalSeparator());
    app.add_option("--report", opt.report, "Also write the report file of the set of runs")
        ->check(NonEmptyFileName());
    app.add_option("--csv", opt.csv, "Also write the set of runs as a CSV table")
        ->check(NonEmptyFileName());
    app.add_option("--set", opt.set, "Also write the set of runs as a set file (.quillmar)")
        ->check(NonEmptyFileName());
    app.add_option("--sheet", opt.sheet,
                   "Also write the process sheet of the set's runs, a page each (HTML)")
        ->check(NonEmptyFileName());
    // This option needs its own policy: the TakeLast default set in ReadCommandLine would keep
    // only the last of several files.
    auto* openFile =
        app.add_option("--open", opt.open,
                       "Read and check a set file instead of running; with --report, --csv, "
                       "--set or --sheet, convert it. Given again, the files' runs are joined")
            ->check(NonEmptyFileName())
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    auto* sweep = app.add_option_function<std::string>(
                         "--sweep",
                         [&opt](const std::string& text) {
                             // Parsing inside the callback lets a malformed sweep fail as a parse
                             // error, reported like any other bad option.
                             opt.sweep = ParseSweep(text);
                             if (!opt.sweep)
                                 throw CLI::ValidationError(
                                     "--sweep", "expects NAME=FROM:TO:STEP with NAME one "
                                                "of rpm, velocity, diameter, length, "
                                                "nozzle, thickness");
                         },
                         "Run a series with one field varied: NAME=FROM:TO:STEP")
                      ->type_name("NAME=FROM:TO:STEP");
    // The runs of a set file are already fixed, so there is no field left for a sweep to vary.
    openFile->excludes(sweep);
    // The count starts at 1, so the 0 that jobs holds beforehand can only mean that the option was
    // not given.
    app.add_option("--jobs", opt.jobs,
                   "Threads a series, or the check of --open, runs on (default: one per core)")
        ->check(Count(1024));
    app.add_flag("--list-materials", opt.listMaterials, "Print the material table and exit");
    app.add_flag("--json", opt.json,
                 "Print one JSON object per run instead of the log (a line per value of a sweep "
                 "or per run of --open)");
}

} // namespace

// Asking for help or the version also leaves the parse as an exception, so the handler below
// serves both these and real errors. An empty result is reached only when nothing was thrown.
std::optional<int> ReadCommandLine(int argc, char** argv, const std::vector<TMaterials>& materials,
                                   const std::vector<TLang>& langs, TCliOptions& opt,
                                   TLocaleFormat& locale) {
    CLI::App app{"Quillmar: finds the spraying distance and angle that lay the required coating "
                 "thickness on a rotating cylindrical workpiece, and prints the calculation log."};
    app.get_formatter()->column_width(34);
    app.set_version_flag("--version", VersionText("quillmar-cli"));
    // As in most tools, an option given twice takes its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // An option copies the defaults when it is added, so the policy above has to be set before
    // this call.
    const TRequiredFields required = AddFieldOptions(app, opt, materials);
    AddRunOptions(app, opt);
    opt.check.AddTo(app);

    try {
        const std::vector<std::string> args = WithEmptyValues(argc, argv);
        // These pointers borrow the strings in args, which must stay alive and unchanged until the
        // parse returns.
        std::vector<const char*> pointers;
        for (const auto& arg : args)
            pointers.push_back(arg.c_str());
        app.parse(static_cast<int>(pointers.size()), pointers.data());
        // Without the option, locale keeps the separator it came with. This has to happen before
        // the assumptions are read, since they are parsed with that separator.
        if (app.count("--decimal-separator"))
            locale.decimalSeparator = opt.decimalSeparator;
        // Read throws a ValidationError, which is a ParseError, so a bad assumption is reported by
        // the same handler as a bad option.
        opt.assumptions = opt.check.Read(langs[static_cast<std::size_t>(opt.LangIndex())],
                                         locale.decimalSeparator, opt.KeepsAssumptions());
        // The parser's own required mark would be too strict: listing materials and opening a set
        // file need no fields, and a sweep supplies one. With a sweep named rpm, a missing --rpm
        // passes while a missing --length still fails.
        if (!opt.listMaterials && opt.open.empty())
            for (const CLI::Option* field : required)
                // A sweep gives its field its values.
                if (field->count() == 0 &&
                    !(opt.sweep && field->get_name() == "--" + opt.sweep->name))
                    throw CLI::RequiredError(field->get_name());
    } catch (const CLI::ParseError& e) {
        // exit prints the help, the version or the error. It returns 0 for the first two; the
        // parser's various error codes are all folded into ExitUsage.
        const int status = app.exit(e);
        return status == 0 ? 0 : ExitUsage;
    }
    if (app.count("--velocity")) {
        // The range check on --material starts at 0, so -1 can't be mistaken for a table row. The
        // two options exclude each other, so no row the user chose is overwritten here.
        opt.fields.materialIndex = -1;
        opt.fields.materialText = opt.velocity;
    }
    return std::nullopt;
}

} // namespace quillmar::cli
