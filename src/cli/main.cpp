// SPDX-License-Identifier: GPL-3.0-or-later
// quillmar-cli: one run of the mode solver, or a series of runs, from the command line, for
// scripting and batch work. Prints the calculation log, or a line per run of a series; see the
// README for the options and exit statuses.

#include <clocale>
#include <iostream>
#include <vector>

#include "CliContext.h"
#include "CliOptions.h"
#include "Commands.h"
#include "ExitStatus.h"
#include "InterruptStop.h"
#include "StandardOutput.h"
#include "SystemLocale.h"
#include "solver/NumberText.h"
#include "tables/UMaterials.h"
#include "tables/Ulangs.h"

namespace {

using namespace quillmar::cli;

// The row number printed first is the value that --material takes.
void PrintMaterials(const std::vector<quillmar::TMaterials>& materials, const quillmar::TLang& lang,
                    const std::string& sep) {
    for (std::size_t i = 0; i < materials.size(); ++i)
        std::cout << i << '\t' << materials[i].Name << '\t'
                  << quillmar::Fmt(materials[i].Velocity, sep) << ' '
                  << lang.Units[quillmar::TUnit::Mpm] << '\n';
}

int Run(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // Before any other thread starts: they all leave SIGINT to its watcher.
    const TInterruptStop interrupt;
    const auto materials = quillmar::FillMaterials();
    const auto langs = quillmar::FillLangs();
    quillmar::TLocaleFormat locale = SystemLocaleFormat();
    TCliOptions opt;
    if (const auto status = ReadCommandLine(argc, argv, materials, langs, opt, locale))
        return *status;
    const TCliContext context{materials, langs, opt.LangIndex(), locale, interrupt.Token()};
    if (opt.listMaterials) {
        PrintMaterials(materials, context.Lang(), locale.decimalSeparator);
        return ExitSuccess;
    }
    if (!opt.open.empty())
        return OpenSet(opt, context);
    if (opt.sweep)
        return SweepSeries(opt, context);
    return SolveOnce(opt, context);
}

} // namespace

// The output buffer is built before Run and outlives it, so whatever Run prints passes through it,
// and the SIGINT watcher is already gone when Finish is called.
int main(int argc, char** argv) {
    // The log is printed line by line through this buffer, flushed at the end.
    quillmar::cli::TStandardOutput out;
    const int status = Run(argc, argv);
    // Checked last: a log lost on a full disk or a closed output is no success. A failure
    // found earlier keeps its own status.
    if (!out.Finish() && status == 0)
        return ExitOutputFailed;
    // When Run failed and the output was lost too, Finish has still printed its message, but the
    // status is Run's: ExitNoMode stays 3 and does not become 74.
    return status;
}
