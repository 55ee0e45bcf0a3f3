#include "TakeCheck.h"

namespace quillmar {

TModeCheck TakeCheck(const TTakes& take, const TCheckAssumptions& assumptions) {
    // Back in the units the search works in, as the run had them.
    TModeInput in;
    in.d = take.d / 1000;
    in.V1 = take.V1;
    in.D = take.D / 1000;
    in.n = take.n / 60;
    in.delta = take.deltaRequired;
    in.L = take.L / 1000;
    in.MaterialIndex = take.Recipe.fields.materialIndex;
    const TModeBest best{take.pogreshnost, take.alpha, take.h, take.delta,
                         take.V2,          take.V3,    take.t};
    return CheckMode(in, best, assumptions);
}

} // namespace quillmar
