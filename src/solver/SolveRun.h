#pragma once

#include <optional>
#include <vector>

#include "CalcLog.h"
#include "RunFailure.h"

namespace quillmar {

// Everything one press of Solve produces.
struct TSolveRun {
    TModeInput input;
    TModeBest best;
    TCalcLog log;                  // on failure: the lines written before it
    std::vector<TSummaryRow> rows; // empty on failure
    std::optional<RunFailureKind> failure;

    bool Succeeded() const { return !failure; }
};

// Reads the fields, writes the header, searches, and writes the optimum and the summary rows.
TSolveRun Solve(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                const TLang& lang, const TLocaleFormat& locale, const TLocalDateTime& now);

} // namespace quillmar
