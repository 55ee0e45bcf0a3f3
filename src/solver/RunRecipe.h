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

// A sink that drops every line: for a run made again only for its result.
class TNoLog final : public TLogSink {
public:
    void AddLine(std::string_view) override {}
};

} // namespace quillmar
