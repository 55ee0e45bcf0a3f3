// SPDX-License-Identifier: GPL-3.0-or-later
// A series from the page: runs with one field varied, each that succeeds added to the set.

#include <emscripten/bind.h>

#include "PageInput.h"
#include "PageValues.h"
#include "results/RunGroup.h"
#include "solver/SeriesRun.h"

namespace quillmar::web {

namespace {

// series(input, field, from, to, step, clock, progress, onStep): a series of runs with one
// field varied, each run that succeeds added to the set. onStep(value, best or null, error)
// hears each value in order.
val Series(val input, int field, std::string from, std::string to, std::string step, val clock,
           val progress, val onStep) {
    val out = val::object();
    out.set("error", val::null());
    const auto read = ReadPageInput(input, Materials().size());
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        out.set("error", *refusal);
        return out;
    }
    const TPageInput& in = std::get<TPageInput>(read);
    const TLang& lang = LangOf(in.langIndex);
    const auto values = ReadSeriesValues(from, to, step, in.locale.decimalSeparator);
    if (const auto* refusal = std::get_if<SeriesRefusal>(&values)) {
        out.set("error", SeriesRefusalText(*refusal, lang));
        return out;
    }
    TPageControl control(progress);
    std::vector<TTakes> takes;
    // Every run under the assumptions the page's fields last gave, in one share.
    const TSharedAssumptions assumptions(Session().set.NextAssumptions());
    const TSeriesOutcome outcome = RunSeries(
        {in.fields, static_cast<TSeriesField>(field), std::get<std::vector<double>>(values),
         Materials(), lang, in.locale, [&clock] { return ReadStamp(clock()); }},
        [&](TSeriesStep& s) {
            if (s.run.Succeeded())
                takes.push_back(MakeTake(s.run, in.langIndex, in.locale, assumptions));
            if (!onStep.isUndefined())
                onStep(s.valueText, s.run.Succeeded() ? BestObject(s.run.best) : val::null(),
                       s.run.failure && *s.run.failure != RunFailureKind::Cancelled
                           ? val(FailureText(*s.run.failure, lang))
                           : val::null());
        },
        control.Control(), 1);
    // The series is a group of its own, as the desktop's and the command line's are; one that
    // finished no run leaves none.
    TResultSet& set = Session().set;
    if (!takes.empty()) {
        const std::size_t group = set.AddGroup({SeriesGroupName(
            static_cast<TSeriesField>(field), from, to, step, in.locale.decimalSeparator)});
        set.Append(std::move(takes), group);
    }
    if (outcome.refused)
        out.set("error", FailureText(*outcome.refused, lang));
    out.set("succeeded", static_cast<double>(outcome.succeeded));
    out.set("failed", static_cast<double>(outcome.failed.size()));
    out.set("cancelled", outcome.cancelled);
    out.set("count", static_cast<double>(set.Size()));
    return out;
}

} // namespace

EMSCRIPTEN_BINDINGS(SeriesBinding) {
    emscripten::function("series", &Series);
}

} // namespace quillmar::web
