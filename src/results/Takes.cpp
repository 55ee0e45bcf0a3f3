#include "Takes.h"

#include <utility>

namespace quillmar {

TTakes MakeTake(const TModeInput& in, const TModeBest& best,
                std::shared_ptr<const TCalcLog> report) {
    TTakes take;
    take.V1 = in.V1;
    take.V2 = best.V2;
    take.V3 = best.V3;
    take.n = in.n * 60;
    take.t = best.t;
    take.alpha = best.alpha;
    take.h = best.h;
    take.delta = best.delta;
    take.pogreshnost = best.pogreshnost;
    take.Report = std::move(report);
    if (in.MaterialIndex >= 0)
        take.MaterialName = in.MaterialName;
    // Back in the units the user typed, as the log prints them.
    take.D = in.D * 1000;
    take.L = in.L * 1000;
    take.d = in.d * 1000;
    take.deltaRequired = in.delta;
    return take;
}

} // namespace quillmar
