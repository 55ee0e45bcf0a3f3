// SPDX-License-Identifier: GPL-3.0-or-later
#include "TakeCheck.h"

namespace quillmar {

// Rebuilds the search's input from a stored entry by undoing MakeTake's scaling, then pairs it
// with the stored best mode for CheckMode.
TModeInput TakeInput(const TTakes& take) {
    TModeInput in;
    in.d = take.d / 1000;
    in.V1 = take.V1;
    in.D = take.D / 1000;
    in.n = take.n / 60;
    // Kept in mm on both sides, so it is not scaled.
    in.delta = take.deltaRequired;
    in.L = take.L / 1000;
    in.MaterialIndex = take.Recipe.fields.materialIndex;
    return in;
}

TModeCheck TakeCheck(const TTakes& take, const TCheckAssumptions& assumptions) {
    const TModeBest best{take.pogreshnost, take.alpha, take.h, take.delta,
                         take.V2,          take.V3,    take.t};
    return CheckMode(TakeInput(take), best, assumptions);
}

} // namespace quillmar
