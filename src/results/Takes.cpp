#include "Takes.h"

#include <utility>

namespace quillmar {

TTakes MakeTake(const TModeInput& in, const TModeBest& best,
                std::shared_ptr<const TCalcLog> report) {
    return {in.V1,      best.V2, best.V3,    in.n * 60,        best.t,
            best.alpha, best.h,  best.delta, best.pogreshnost, std::move(report)};
}

} // namespace quillmar
