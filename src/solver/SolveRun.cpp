// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolveRun.h"

#include <exception>
#include <optional>

namespace quillmar {

namespace {

// The run; given a log and its language, it writes the log and makes the summary rows.
TSolveRun Run(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
              const TLocaleFormat& locale, const TLocalDateTime& now, const TRunControl& control,
              TLogSink* log = nullptr, const TLang* lang = nullptr) {
    TSolveRun run;
    run.texts = texts;
    run.stamp = now;
    std::optional<TLogWriter> writer;
    // Both pointers are needed: with either null the writer stays empty, and each logging step
    // below is skipped while the search still runs.
    if (log && lang)
        writer.emplace(*log, *lang, locale);
    // A failure caught here ends the steps but not the function: what was assigned before it stays
    // in run, so a search that fails still returns the input it read.
    try {
        run.input = ReadModeInput(texts, materials, locale.decimalSeparator);
        if (writer)
            writer->LogHeader(run.input, now);
        // Stays empty without a writer. The lambda refers to the local writer, which outlives the
        // search.
        CandidateSink onCandidate;
        if (writer)
            onCandidate = [&](const TModeCandidate& c) { writer->LogCandidate(c); };
        run.best = SearchMode(run.input, onCandidate, control);
        if (writer) {
            writer->LogSummary(run.input, run.best);
            run.rows = SummaryRows(run.input, run.best, *lang, locale.decimalSeparator);
        }
    } catch (const RunFailure& f) {
        // The kind is kept because InputRead and the cancel line below depend on it.
        run.failure = f.kind;
    } catch (const std::exception&) {
        run.failure = RunFailureKind::General;
    }
    // Written after the handlers, so it follows whatever was logged before the stop.
    if (writer && run.failure == RunFailureKind::Cancelled)
        writer->LogCancelled();
    return run;
}

} // namespace

TSolveRun Solve(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                const TLang& lang, const TLocaleFormat& locale, const TLocalDateTime& now,
                TLogSink& log, const TRunControl& control) {
    return Run(texts, materials, locale, now, control, &log, &lang);
}

TSolveRun SolveResult(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                      const TLocaleFormat& locale, const TLocalDateTime& now,
                      const TRunControl& control) {
    return Run(texts, materials, locale, now, control);
}

TSolveRun Solve(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                const TLang& lang, const TLocaleFormat& locale, const TLocalDateTime& now,
                const TRunControl& control) {
    auto log = std::make_shared<TCalcLog>();
    TSolveRun run = Solve(texts, materials, lang, locale, now, *log, control);
    // Run returns a caught failure as a value, so a failed run reaches this line too and keeps its
    // partial log, held as const from here on.
    run.log = std::move(log);
    return run;
}

} // namespace quillmar
