// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolveRun.h"

#include <exception>

namespace quillmar {

TSolveRun Solve(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                const TLang& lang, const TLocaleFormat& locale, const TLocalDateTime& now,
                TLogSink& log, const TRunControl& control) {
    // Texts and stamp are set before anything can throw, so a failed run can still be turned into
    // a recipe.
    TSolveRun run;
    run.texts = texts;
    run.stamp = now;
    // Declared outside the try block, since the cancel line is written after the handlers.
    TLogWriter writer(log, lang, locale);
    try {
        // Each result goes straight into run, so a throw keeps what earlier steps stored. Rows
        // come last and therefore stay empty on failure.
        run.input = ReadModeInput(texts, materials, locale.decimalSeparator);
        writer.LogHeader(run.input, now);
        run.best = SearchMode(
            run.input, [&](const TModeCandidate& c) { writer.LogCandidate(c); }, control);
        writer.LogSummary(run.input, run.best);
        run.rows = SummaryRows(run.input, run.best, lang, locale.decimalSeparator);
    } catch (const RunFailure& f) {
        run.failure = f.kind;
    } catch (const std::exception&) {
        run.failure = RunFailureKind::General;
    }
    if (run.failure == RunFailureKind::Cancelled)
        writer.LogCancelled();
    return run;
}

TSolveRun Solve(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                const TLang& lang, const TLocaleFormat& locale, const TLocalDateTime& now,
                const TRunControl& control) {
    // The log is filled through a mutable pointer and attached only after the inner Solve returns,
    // which also keeps the lines of a failed run.
    auto log = std::make_shared<TCalcLog>();
    TSolveRun run = Solve(texts, materials, lang, locale, now, *log, control);
    run.log = std::move(log);
    return run;
}

} // namespace quillmar
