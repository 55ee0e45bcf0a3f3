// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunRecipe.h"

namespace quillmar {

namespace {

// Filled on the first call and kept until the program ends; the language guarantees a single
// initialisation even when replays start on several threads.
const std::vector<TMaterials>& Materials() {
    static const std::vector<TMaterials> materials = FillMaterials();
    return materials;
}

// The recipe's language, or nothing when the table has none at its index.
const TLang* LangOf(const TRunRecipe& recipe) {
    // Static, so the pointer returned stays valid after the call.
    static const std::vector<TLang> langs = FillLangs();
    if (recipe.langIndex < 0 || static_cast<std::size_t>(recipe.langIndex) >= langs.size())
        return nullptr;
    return &langs[static_cast<std::size_t>(recipe.langIndex)];
}

TSolveRun Unknown() {
    TSolveRun run;
    run.failure = RunFailureKind::General;
    return run;
}

} // namespace

// The fields and the stamp come from the run itself, but the language and locale must be the ones
// it was made with, or Replay writes a different log.
TRunRecipe RecipeOf(const TSolveRun& run, int langIndex, const TLocaleFormat& locale) {
    return {run.texts, langIndex, locale, run.stamp};
}

TSolveRun Replay(const TRunRecipe& recipe, TLogSink& log, const TRunControl& control) {
    const TLang* lang = LangOf(recipe);
    if (!lang)
        return Unknown();
    return Solve(recipe.fields, Materials(), *lang, recipe.locale, recipe.stamp, log, control);
}

// SolveResult takes no language; the check is there so that this refuses the same recipes as
// Replay.
TSolveRun ReplayResult(const TRunRecipe& recipe, const TRunControl& control) {
    if (!LangOf(recipe))
        return Unknown();
    return SolveResult(recipe.fields, Materials(), recipe.locale, recipe.stamp, control);
}

} // namespace quillmar
