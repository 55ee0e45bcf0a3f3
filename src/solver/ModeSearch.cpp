#include "ModeSearch.h"

#include <cmath>
#include <numbers>

#include "RunFailure.h"

namespace quillmar {

namespace {

constexpr double DistanceStep = 0.5;
constexpr double AngleStep = 1.0;
constexpr double AcceptanceLimit = 2.0;
constexpr double InitialError = 100.0;
constexpr double Pi = std::numbers::pi;

struct TModeFormulas {
    double V2, V3, t, deltaCalc, pogreshnost;
};

// The eight formulas, in their written order and grouping. Every input is finite, so a
// result that is not finite means a division by zero, an invalid operation or an overflow
// happened on the way; an intermediate that vanished (x / inf) shows up in a later result.
TModeFormulas Evaluate(const TModeInput& in, double h, double alpha)
{
    const double V2 = in.n * in.D / 2;
    const double Q = in.d * in.d * Pi / 4 * in.V1;
    const double l = std::tan(alpha * Pi / 180) * (h / 1000 * 2) + in.d;
    const double deltaM = Q / (l * V2);
    const double V3 = in.d * in.d * Pi / 4 * in.V1 / (Pi * deltaM * in.D);
    const double t = in.L / V3;
    const double deltaCalc = deltaM * 1000;
    const double pogreshnost = std::fabs(in.delta - deltaCalc) / 2 * 100;
    if (!(std::isfinite(V2) && std::isfinite(Q) && std::isfinite(l) && std::isfinite(deltaM) &&
          std::isfinite(V3) && std::isfinite(t) && std::isfinite(deltaCalc) &&
          std::isfinite(pogreshnost)))
        throw RunFailure{RunFailureKind::General};
    return {V2, V3, t, deltaCalc, pogreshnost};
}

} // namespace

TModeBest SearchMode(const TModeInput& in, const CandidateSink& onCandidate)
{
    TModeBest best;
    double h = in.hTo;
    while (h >= in.hFrom && h <= in.hTo) {
        double alpha = in.alphaFrom;
        double error = InitialError;
        while (alpha >= in.alphaFrom && alpha <= in.alphaTo && error > AcceptanceLimit) {
            const TModeFormulas f = Evaluate(in, h, alpha);
            error = f.pogreshnost;
            if (error <= AcceptanceLimit) {
                if (error < best.pogreshnost)
                    best = {error, alpha, h, f.deltaCalc, f.V2, f.V3, f.t};
                if (onCandidate)
                    onCandidate({alpha, h, f.deltaCalc, error});
            }
            const double next = alpha + AngleStep;
            // An angle too large to step from would be evaluated for ever.
            if (next == alpha && error > AcceptanceLimit)
                throw RunFailure{RunFailureKind::General};
            alpha = next;
        }
        const double next = h - DistanceStep;
        if (next == h)
            throw RunFailure{RunFailureKind::General};
        h = next;
    }
    return best;
}

} // namespace quillmar
