#include "SolveRun.h"

#include <exception>

namespace quillmar {

TSolveRun Solve(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                const TLang& lang, const TLocaleFormat& locale, const TLocalDateTime& now) {
    TSolveRun run;
    TLogWriter writer(run.log, lang, locale);
    try {
        run.input = ReadModeInput(texts, materials, locale.decimalSeparator);
        writer.LogHeader(run.input, now);
        run.best = SearchMode(run.input, [&](const TModeCandidate& c) { writer.LogCandidate(c); });
        writer.LogSummary(run.input, run.best);
        run.rows = SummaryRows(run.input, run.best, lang, locale.decimalSeparator);
    } catch (const RunFailure& f) {
        run.failure = f.kind;
    } catch (const std::exception&) {
        run.failure = RunFailureKind::General;
    }
    return run;
}

} // namespace quillmar
