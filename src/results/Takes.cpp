// SPDX-License-Identifier: GPL-3.0-or-later
#include "Takes.h"

#include "solver/Units.h"

namespace quillmar {

// Turns a solved run into a set entry and gets its best mode and log back out of it. Lengths are
// stored in mm and rotation in rpm, which TakeInput reverses, so a change of unit here must be
// made there too.
TTakes MakeTake(const TSolveRun& run, int langIndex, const TLocaleFormat& locale,
                const TSharedAssumptions& assumptions) {
    const TModeInput& in = run.input;
    const TModeBest& best = run.best;
    TTakes take;
    take.V1 = in.V1;
    take.V2 = best.V2;
    take.V3 = best.V3;
    take.n = RpsToRpm(in.n);
    take.t = best.t;
    take.alpha = best.alpha;
    take.h = best.h;
    take.delta = best.delta;
    take.pogreshnost = best.pogreshnost;
    take.Recipe = RecipeOf(run, langIndex, locale);
    if (in.MaterialIndex >= 0)
        take.MaterialName = in.MaterialName;
    // Back in the units the user typed, as the log prints them.
    take.D = MToMm(in.D);
    take.L = MToMm(in.L);
    take.d = MToMm(in.d);
    take.deltaRequired = in.delta;
    take.Assumptions = assumptions;
    return take;
}

// The values are matched to members by position and are all doubles, so a swapped pair would still
// compile.
TModeBest BestOf(const TTakes& take) {
    return {take.pogreshnost, take.alpha, take.h, take.delta, take.V2, take.V3, take.t};
}

std::string LogText(const TTakes& take) {
    TCalcLog log;
    Replay(take.Recipe, log);
    return std::string(log.Lines().Text());
}

} // namespace quillmar
