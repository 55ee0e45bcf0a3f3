// SPDX-License-Identifier: GPL-3.0-or-later
#include "TakeCheck.h"

#include "solver/Units.h"

namespace quillmar {

// Rebuilds the solver's input from a stored entry, reversing the unit changes of MakeTake, for
// both check and plan. The input's delta is the required thickness; the computed one goes in
// through BestOf.
TModeInput TakeInput(const TTakes& take) {
    TModeInput in;
    in.d = MmToM(take.d);
    in.V1 = take.V1;
    in.D = MmToM(take.D);
    in.n = RpmToRps(take.n);
    in.delta = take.deltaRequired;
    in.L = MmToM(take.L);
    in.MaterialIndex = take.Recipe.fields.materialIndex;
    return in;
}

TModeCheck TakeCheck(const TTakes& take) {
    return CheckMode(TakeInput(take), BestOf(take), take.Assumptions.Get());
}

TProcessPlan TakePlan(const TTakes& take) {
    return PlanProcess(TakeInput(take), take.Assumptions.Get());
}

} // namespace quillmar
