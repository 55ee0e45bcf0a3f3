// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "SolveRun.h"

namespace quillmar {

// What makes a run that run: the fields as typed, the language and separators it was written
// in and the time its log is stamped with. The solver is deterministic, so a run made again
// from its recipe writes the very log it wrote the first time, byte for byte; a set keeps
// recipes instead of logs, which would hold tens of kilobytes each.
struct TRunRecipe {
    TFieldTexts fields;
    int langIndex = 0; // into FillLangs()
    TLocaleFormat locale;
    TLocalDateTime stamp;

    bool operator==(const TRunRecipe&) const = default;
};

TRunRecipe RecipeOf(const TSolveRun& run, int langIndex, const TLocaleFormat& locale);

// Runs the recipe again with the built-in material and language tables, writing its log into
// log. A recipe whose language is not in the table fails as a General failure.
TSolveRun Replay(const TRunRecipe& recipe, TLogSink& log, const TRunControl& control = {});

// The same for the run's result alone (SolveResult): no log, no summary rows.
TSolveRun ReplayResult(const TRunRecipe& recipe, const TRunControl& control = {});

} // namespace quillmar
