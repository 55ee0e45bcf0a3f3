// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sweep.h"

#include <array>
#include <ostream>
#include <utility>
#include <variant>

#include "ExitStatus.h"
#include "SystemLocale.h"
#include "results/RunJson.h"
#include "results/TakeCheck.h"
#include "solver/BestModeText.h"
#include "solver/ModeCheckText.h"
#include "solver/ProcessPlanText.h"

namespace quillmar::cli {

namespace {

// Reads a sweep given as text, runs it as a series and prints one line per value, and prints the
// runs of an opened set in the same layout. ParseSweep only splits the text; the three numbers
// stay strings until RunSweep has them read with the locale's decimal separator. RunSweep's
// callback prints each step and collects the successful runs in the caller's vector, and the
// outcome of the whole series then decides the exit status. PutRunColumns serves both printers, so
// a change of column order there changes both outputs.
constexpr std::array<std::pair<std::string_view, TSeriesField>, 6> SweepNames{{
    {"rpm", TSeriesField::Rpm},
    {"velocity", TSeriesField::Velocity},
    {"diameter", TSeriesField::Diameter},
    {"length", TSeriesField::Length},
    {"nozzle", TSeriesField::Nozzle},
    {"thickness", TSeriesField::Thickness},
}};

// A successful run's columns after its first: the best mode unrounded, then the check's and
// the plan's as asked.
void PutRunColumns(std::ostream& out, const TModeInput& in, const TModeBest& best,
                   const TRunLines& lines, std::string_view decimalSeparator) {
    // Each text is written behind its own tab, so the caller must already have put the line's
    // first column and adds the line end itself.
    const TBestModeTexts b = BestModeFullTexts(best, decimalSeparator);
    for (const std::string* text : {&b.alpha, &b.h, &b.delta, &b.pogreshnost, &b.V2, &b.V3, &b.t})
        out << '\t' << *text;
    if (lines.check)
        for (const std::string& text :
             CheckColumnTexts(CheckMode(in, best, lines.assumptions), decimalSeparator))
            out << '\t' << text;
    if (lines.plan)
        for (const std::string& text :
             PlanColumnTexts(PlanProcess(in, lines.assumptions), decimalSeparator))
            out << '\t' << text;
}

} // namespace

// For "rpm=100:200:50" the range after "=" has its colons at 3 and 7: from is the first 3
// characters, to is the 7 - 3 - 1 = 3 characters at 4, and step is the rest from 8. Empty parts,
// as in "rpm=::", pass here and reach ReadSeriesValues as empty strings.
std::optional<TSweep> ParseSweep(std::string_view text) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    TSweep sweep;
    sweep.name = text.substr(0, equals);
    bool known = false;
    for (const auto& [name, field] : SweepNames)
        if (name == sweep.name) {
            sweep.field = field;
            known = true;
        }
    const std::string_view range = text.substr(equals + 1);
    const auto colon1 = range.find(':');
    const auto colon2 = colon1 == std::string_view::npos ? colon1 : range.find(':', colon1 + 1);
    // Exactly two colons are required, so "rpm=1:2" and "rpm=1:2:3:4" both give nothing, as does a
    // name not spelled as in SweepNames.
    if (!known || colon2 == std::string_view::npos ||
        range.find(':', colon2 + 1) != std::string_view::npos)
        return std::nullopt;
    sweep.from = range.substr(0, colon1);
    sweep.to = range.substr(colon1 + 1, colon2 - colon1 - 1);
    sweep.step = range.substr(colon2 + 1);
    return sweep;
}

int RunSweep(const TSweepJob& job, const TCliContext& context, const TSweepOutput& output) {
    const TSweep& sweep = job.sweep;
    const TRunLines& lines = job.lines;
    const TLocaleFormat& locale = context.locale;
    const TLang& lang = context.Lang();
    std::ostream& out = output.out;
    const auto values = ReadSeriesValues(sweep.from, sweep.to, sweep.step, locale.decimalSeparator);
    // The refusal has to be handled before the series starts, since std::get below throws when the
    // variant holds no vector.
    if (const auto* refusal = std::get_if<SeriesRefusal>(&values)) {
        output.err << SeriesRefusalText(*refusal, lang) << '\n';
        return *refusal == SeriesRefusal::Conversion ? ExitConversion : ExitUsage;
    }

    bool anyAccepted = false;
    // One share for every run of the series.
    const TSharedAssumptions assumptions(lines.assumptions);
    // The callback changes anyAccepted, output.set and the stream without a lock, so it relies on
    // RunSeries not calling it for two steps at once.
    const auto outcome = RunSeries(
        {job.fields, sweep.field, std::get<std::vector<double>>(values), context.materials, lang,
         locale, LocalNow},
        [&](TSeriesStep& step) {
            if (lines.json)
                out << RunJson(step.run, lang, {&lines.assumptions, lines.check, lines.plan});
            else
                out << step.valueText;
            if (step.run.Succeeded()) {
                if (!lines.json)
                    PutRunColumns(out, step.run.input, step.run.best, lines,
                                  locale.decimalSeparator);
                anyAccepted = anyAccepted || ModeAccepted(step.run.best);
                // A run that succeeded but accepted no mode is kept too; anyAccepted alone tells
                // the two cases apart for the exit status.
                output.set.push_back(MakeTake(step.run, context.langIndex, locale, assumptions));
            } else if (!lines.json) {
                out << '\t' << FailureText(*step.run.failure, lang);
            }
            out << '\n';
        },
        {context.stop, {}}, job.jobs);
    // A stop outranks every other outcome; lines already printed and runs already collected stay
    // with the caller.
    if (outcome.cancelled)
        return ExitInterrupted;
    if (outcome.refused) {
        output.err << FailureText(*outcome.refused, lang) << '\n';
        return *outcome.refused == RunFailureKind::Conversion ? ExitConversion : ExitGeneral;
    }
    // One failed value decides the status even when others accepted a mode; ExitNoMode is left for
    // a series in which no value failed.
    if (!outcome.failed.empty())
        return ExitGeneral;
    return anyAccepted ? ExitSuccess : ExitNoMode;
}

void PrintSetLines(const TSetContents& set, const TRunLines& lines, const TLang& lang,
                   std::string_view decimalSeparator, std::ostream& out) {
    for (std::size_t i = 0; i < set.takes.size(); ++i) {
        const TTakes& take = set.takes[i];
        TRunLines own = lines;
        // The copy keeps the caller's choice of columns and replaces only the assumptions, which
        // differ from run to run.
        own.assumptions = take.Assumptions.Get();
        if (lines.json) {
            out << SetRunJson(take, set.groups, lang, {&own.assumptions, own.check, own.plan});
        } else {
            out << i + 1;
            PutRunColumns(out, TakeInput(take), BestOf(take), own, decimalSeparator);
        }
        out << '\n';
    }
}

} // namespace quillmar::cli
