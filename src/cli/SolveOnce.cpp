// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "Commands.h"
#include "ExitStatus.h"
#include "OutputFiles.h"
#include "SystemLocale.h"
#include "results/ResultSet.h"
#include "results/RunJson.h"
#include "solver/ModeCheck.h"
#include "solver/ProcessPlan.h"
#include "solver/SolveRun.h"

namespace quillmar::cli {

namespace {

// Prints each log line as it is written, so memory does not grow with the log; a report made
// later writes the log again from the run's recipe.
class TPrintedLog final : public TLogSink {
public:
    void AddLine(std::string_view line) override {
        std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
        std::cout.put('\n');
    }
};

// What follows the log: the run's JSON in its place, or the check and the plan asked for.
void PrintAfterLog(const TCliOptions& opt, const TSolveRun& run, const TLang& lang,
                   const std::string& sep) {
    if (opt.json)
        std::cout << RunJson(run, lang,
                             {&opt.assumptions, opt.check.Asked(), opt.check.PlanAsked()})
                  << '\n';
    else if (opt.check.Asked() && run.Succeeded())
        PrintCheck(std::cout, CheckMode(run.input, run.best, opt.assumptions), lang, sep);
    if (!opt.json && opt.check.PlanAsked() && run.InputRead())
        PrintPlan(std::cout, PlanProcess(run.input, opt.assumptions), lang, sep);
}

} // namespace

int SolveOnce(const TCliOptions& opt, const TCliContext& context) {
    const TLang& lang = context.Lang();
    TPrintedLog printed;
    // --json prints the run's JSON in place of the log, which is then not written at all.
    const TRunControl control{context.stop, {}};
    const TSolveRun run =
        opt.json ? SolveResult(opt.fields, context.materials, context.locale, LocalNow(), control)
                 : Solve(opt.fields, context.materials, lang, context.locale, LocalNow(), printed,
                         control);
    if (run.failure == RunFailureKind::Cancelled) {
        std::cout.flush();
        return ExitInterrupted;
    }
    PrintAfterLog(opt, run, lang, context.locale.decimalSeparator);
    std::cout.flush();
    if (run.failure) {
        std::cerr << FailureText(*run.failure, lang) << '\n';
        return *run.failure == RunFailureKind::Conversion ? ExitConversion : ExitGeneral;
    }
    TResultSet set;
    set.SetNextAssumptions(opt.assumptions);
    set.Add(MakeTake(run, context.langIndex, context.locale, opt.assumptions));
    const int written = WriteSetFiles(opt, set.Contents(), context);
    if (written != ExitSuccess)
        return written;
    return ModeAccepted(run.best) ? ExitSuccess : ExitNoMode;
}

} // namespace quillmar::cli
