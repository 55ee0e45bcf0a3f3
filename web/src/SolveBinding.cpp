// SPDX-License-Identifier: GPL-3.0-or-later
// Solve from the page: one run as quillmar-cli makes it, the last run kept for Add.

#include <emscripten/bind.h>

#include "PageCheck.h"
#include "PageInput.h"
#include "solver/SolveRun.h"

namespace quillmar::web {

namespace {

// solve(input, time, progress[, assumptions]): one run, as quillmar-cli makes it.
val SolveRun(val input, val time, val progress, val assumptionTexts) {
    val out = val::object();
    out.set("log", std::string());
    out.set("summary", val::array());
    out.set("best", val::null());
    out.set("check", val::null());
    out.set("plan", val::null());
    out.set("error", val::null());
    // Both kept results go before the input is read, so after a refused, failed or cancelled solve
    // AddLast finds no last run and leaves the set as it was.
    Session().last.reset();
    Session().planInput.reset();
    const auto read = ReadPageInput(input, Materials().size());
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        out.set("error", *refusal);
        out.set("status", 64);
        return out;
    }
    const TPageInput& in = std::get<TPageInput>(read);
    const TLang& lang = LangOf(in.langIndex);
    TPrintedText printed;
    TPageControl control(progress);
    const TSolveRun run =
        Solve(in.fields, Materials(), lang, in.locale, ReadStamp(time), printed, control.Control());
    // As bytes with its lines' starts: the page decodes only the lines it shows.
    out.set("log", Bytes(printed.text));
    // The text's size closes the list, so the last line has an end too: starts 0, 10 and 25 in a
    // text of 40 bytes become 0, 10, 25, 40, and line i runs from entry i to entry i + 1.
    printed.starts.push_back(static_cast<std::uint32_t>(printed.text.size()));
    out.set("lineStarts", Offsets(printed.starts));
    const auto assumptions = Assumptions(assumptionTexts, lang, in.locale.decimalSeparator);
    const auto* a = std::get_if<TCheckAssumptions>(&assumptions);
    // Unreadable assumptions don't stop the solve: the message has its own key, error stays free
    // for the run, and check and plan stay null.
    if (!a)
        out.set("checkError", std::get<std::string>(assumptions));
    // An empty failure differs from both kinds, so a run that succeeded keeps its input here as
    // well as one that failed with General.
    if (run.failure != RunFailureKind::Conversion && run.failure != RunFailureKind::Cancelled)
        Session().planInput = run.input;
    if (run.failure) {
        if (a)
            SetCheckAndPlan(out, *a, lang, in.locale.decimalSeparator);
        const auto kind = *run.failure;
        out.set("cancelled", kind == RunFailureKind::Cancelled);
        if (kind != RunFailureKind::Cancelled)
            out.set("error", FailureText(kind, lang));
        // A cancelled run ends as 130 with error still null, so the page tells it by cancelled or
        // status.
        out.set("status", kind == RunFailureKind::Conversion ? 1
                          : kind == RunFailureKind::General  ? 2
                                                             : 130);
        return out;
    }
    const val rows = ArrayOf(run.rows, [](const TSummaryRow& row) {
        return Object({{"key", val(row.key)}, {"value", val(row.value)}});
    });
    out.set("summary", rows);
    out.set("best", BestObject(run.best));
    // A finished run whose best mode is not accepted gives 3, yet it has no error and is still
    // kept for Add.
    out.set("status", ModeAccepted(run.best) ? 0 : 3);
    Session().last = MakeTake(run, in.langIndex, in.locale);
    if (a)
        SetCheckAndPlan(out, *a, lang, in.locale.decimalSeparator);
    return out;
}

} // namespace

EMSCRIPTEN_BINDINGS(SolveBinding) {
    emscripten::function("solve", &SolveRun);
}

} // namespace quillmar::web
