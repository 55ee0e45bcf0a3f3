// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "CalcLog.h"
#include "RunControl.h"
#include "RunFailure.h"

namespace quillmar {

// Everything one press of Solve produces.
struct TSolveRun {
    // What the run was made from: the fields as typed and the time its log is stamped with.
    TFieldTexts texts;
    TLocalDateTime stamp;
    TModeInput input;
    TModeBest best;
    // On failure: the lines written before it (and the cancel line when stopped). Empty when
    // the caller gave the run a sink of its own.
    std::shared_ptr<const TCalcLog> log;
    std::vector<TSummaryRow> rows; // empty on failure
    std::optional<RunFailureKind> failure;

    bool Succeeded() const { return !failure; }
    // The fields were read into input, which the plan needs alone: a run that failed later,
    // or accepted nothing, has one.
    bool InputRead() const { return failure != RunFailureKind::Conversion; }
};

// Reads the fields, writes the header into log, searches, and writes the optimum and the
// summary rows. A stop request ends the run as Cancelled after writing the cancel line.
TSolveRun Solve(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                const TLang& lang, const TLocaleFormat& locale, const TLocalDateTime& now,
                TLogSink& log, const TRunControl& control = {});

// The same run for its result alone: no log is written and no summary rows are made, for a
// run made again only to be checked or printed as figures. What it reads, finds and fails
// with is what Solve gives.
TSolveRun SolveResult(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                      const TLocaleFormat& locale, const TLocalDateTime& now,
                      const TRunControl& control = {});

// The same as Solve, keeping the log in the run.
TSolveRun Solve(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                const TLang& lang, const TLocaleFormat& locale, const TLocalDateTime& now,
                const TRunControl& control = {});

} // namespace quillmar
