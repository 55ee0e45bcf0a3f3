// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeSearch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "RunFailure.h"
#include "Units.h"

namespace quillmar {

namespace {

constexpr double DistanceStep = 0.5;
constexpr double AngleStep = 1.0;
constexpr double Pi = std::numbers::pi;
// A stop request is also heard within one distance after this many angles, so that a huge
// angle range cannot hold a cancel for seconds.
constexpr unsigned StopCheckAngles = 4096;
// The angle walk is the same at every distance, so the tangent of its k-th angle is kept for
// the distances after the first; past this many angles (8 bytes each) it is computed afresh.
constexpr std::size_t MaxKeptTangents = std::size_t{1} << 16;

inline double Tangent(double alpha) {
    return std::tan(DegToRad(alpha));
}

// The eight formulas with no check, inlined into the walk where the inputs stay in
// registers; tanAlpha is Tangent(alpha).
inline TModeFormulas Evaluate(const TModeInput& in, double h, double tanAlpha) {
    const double V2 = in.n * in.D / 2;
    const double Q = in.d * in.d * Pi / 4 * in.V1;
    const double l = tanAlpha * (MmToM(h) * 2) + in.d;
    const double deltaM = Q / (l * V2);
    const double V3 = in.d * in.d * Pi / 4 * in.V1 / (Pi * deltaM * in.D);
    const double t = in.L / V3;
    const double deltaCalc = MToMm(deltaM);
    const double pogreshnost = std::fabs(in.delta - deltaCalc) / 2 * 100;
    return {V2, V3, t, deltaCalc, pogreshnost};
}

// Every input is finite, so a division by zero, an invalid operation or an overflow anywhere
// in the formulas leaves V3, t or pogreshnost not finite: a fault before deltaM makes it zero
// (then V3 divides by zero) or not finite (then so is pogreshnost); a fault in V3's divisor
// makes V3 zero (then t divides by zero). x - x is 0 for a finite x and NaN otherwise, so
// one comparison checks the three.
inline bool Faulted(const TModeFormulas& f) {
    return (f.V3 - f.V3) + (f.t - f.t) + (f.pogreshnost - f.pogreshnost) != 0;
}

} // namespace

TModeFormulas EvaluateMode(const TModeInput& in, double h, double alpha) {
    const TModeFormulas f = Evaluate(in, h, Tangent(alpha));
    if (Faulted(f))
        throw RunFailure{RunFailureKind::General};
    return f;
}

TModeBest SearchMode(const TModeInput& input, const CandidateSink& onCandidate,
                     const TRunControl& control) {
    // A private copy nothing else can reach, so the inputs stay in registers across the
    // library and callback calls of the walk.
    const TModeInput in = input;
    const std::stop_token& stop = control.stop;
    const double span = in.hTo - in.hFrom;
    TModeBest best;
    TRunProgress progress;
    std::vector<double> tangents; // of the k-th angle of the walk
    unsigned angles = 0;
    double h = in.hTo;
    while (h >= in.hFrom && h <= in.hTo) {
        if (stop.stop_requested())
            throw RunFailure{RunFailureKind::Cancelled};
        double alpha = in.alphaFrom;
        double error = InitialError;
        std::size_t k = 0;
        while (alpha >= in.alphaFrom && alpha <= in.alphaTo && error > AcceptanceLimit) {
            if (++angles == StopCheckAngles) {
                angles = 0;
                if (stop.stop_requested())
                    throw RunFailure{RunFailureKind::Cancelled};
            }
            double tanAlpha;
            if (k < tangents.size()) {
                tanAlpha = tangents[k];
            } else {
                tanAlpha = Tangent(alpha);
                if (k < MaxKeptTangents)
                    tangents.push_back(tanAlpha);
            }
            ++k;
            const TModeFormulas f = Evaluate(in, h, tanAlpha);
            if (Faulted(f))
                throw RunFailure{RunFailureKind::General};
            error = f.pogreshnost;
            if (error <= AcceptanceLimit) {
                if (error < best.pogreshnost)
                    best = {error, alpha, h, f.deltaCalc, f.V2, f.V3, f.t};
                ++progress.accepted;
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
        if (control.onProgress) {
            // A range of one distance is walked whole once that distance is done.
            progress.share = span > 0 ? std::clamp((in.hTo - h) / span, 0.0, 1.0) : 1.0;
            control.onProgress(progress);
        }
    }
    return best;
}

} // namespace quillmar
