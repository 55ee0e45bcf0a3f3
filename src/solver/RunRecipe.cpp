// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunRecipe.h"

namespace quillmar {

// A run does not store its language index or locale, so the caller must pass the ones it was made
// with.
TRunRecipe RecipeOf(const TSolveRun& run, int langIndex, const TLocaleFormat& locale) {
    return {run.texts, langIndex, locale, run.stamp};
}

TSolveRun Replay(const TRunRecipe& recipe, TLogSink& log, const TRunControl& control) {
    // Both tables are built on the first call and shared by later ones.
    static const std::vector<TMaterials> materials = FillMaterials();
    static const std::vector<TLang> langs = FillLangs();
    if (recipe.langIndex < 0 || static_cast<std::size_t>(recipe.langIndex) >= langs.size()) {
        // Nothing has been written to log at this point.
        TSolveRun run;
        run.failure = RunFailureKind::General;
        return run;
    }
    return Solve(recipe.fields, materials, langs[static_cast<std::size_t>(recipe.langIndex)],
                 recipe.locale, recipe.stamp, log, control);
}

} // namespace quillmar
