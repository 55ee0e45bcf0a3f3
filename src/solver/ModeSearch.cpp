// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "RunFailure.h"
#include "Units.h"
#include "base/CorrectlyRounded.h"

namespace quillmar {

namespace {

constexpr double DistanceStep = 0.5;
constexpr double AngleStep = 1.0;
constexpr double Pi = std::numbers::pi;
// A stop request is also heard within one distance after this many angles, so that a huge
// angle range cannot hold a cancel for seconds.
constexpr unsigned StopCheckAngles = 4096;
// The angle walk is the same at every distance, so the tangent of its k-th angle is kept for
// the distances after the first; past this many angles (16 bytes each) it is computed afresh.
constexpr std::size_t MaxKeptTangents = std::size_t{1} << 16;
constexpr std::size_t Nowhere = std::numeric_limits<std::size_t>::max();

inline double Tangent(double alpha) {
    return cr::Tan(DegToRad(alpha));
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

// The angles of the walk, alpha_0 = alphaFrom and alpha_(k+1) = alpha_k + 1, the same at every
// distance, each with its tangent, made as far as the walk has needed them and kept up to
// MaxKeptTangents. For each angle it also keeps the first angle from which the tangents up to
// it run one way (never falling, or never rising), which is what a leap rests on.
class TWalkAngles {
public:
    explicit TWalkAngles(const TModeInput& in) : from_(in.alphaFrom), to_(in.alphaTo) {}

    // Makes the angles up to k that the range holds; whether k is kept.
    bool Make(std::size_t k) {
        while (alpha_.size() <= k && !ended_)
            Add();
        return k < alpha_.size();
    }
    // The angles kept; all there are to keep once Make has been false.
    std::size_t Count() const { return alpha_.size(); }
    double Alpha(std::size_t k) const { return alpha_[k]; }
    double TangentOf(std::size_t k) const { return tangent_[k]; }
    // Whether the tangents of the kept angles j to k run one way.
    bool OneWay(std::size_t j, std::size_t k) const { return oneWayFrom_[k] <= j; }

private:
    void Add() {
        const std::size_t k = alpha_.size();
        const double alpha = k == 0 ? from_ : alpha_.back() + AngleStep;
        // An angle the walk cannot step on from is the last: the walk fails there unless it
        // accepts it, at every distance.
        if (k == MaxKeptTangents || !(alpha >= from_ && alpha <= to_) ||
            (k > 0 && alpha == alpha_.back())) {
            ended_ = true;
            return;
        }
        const double tangent = Tangent(alpha);
        rising_ = k > 0 && tangent >= tangent_.back() ? rising_ : k;
        falling_ = k > 0 && tangent <= tangent_.back() ? falling_ : k;
        alpha_.push_back(alpha);
        tangent_.push_back(tangent);
        oneWayFrom_.push_back(static_cast<std::uint32_t>(std::min(rising_, falling_)));
    }

    double from_, to_;
    std::vector<double> alpha_, tangent_;
    std::vector<std::uint32_t> oneWayFrom_;
    std::size_t rising_ = 0, falling_ = 0; // where the runs one way up to the last angle begin
    bool ended_ = false;
};

// Where the walk at one distance goes on after a rejected angle: the next angle it has to
// evaluate, with the formulas there when the leap has made them. Every angle before it is
// rejected and evaluates without a fault, as the walk would have found.
struct TLeap {
    std::size_t to;
    std::optional<TModeFormulas> made;
};

// Why a leap may skip angles. From the tangent on, every step of the formulas is one correctly
// rounded +, ×, / or |x| with a value fixed at the distance, and each is monotone in what
// varies; so along angles whose tangents run one way, each quantity runs one way too, as long as
// no divisor changes sign. Two angles j < k that evaluate without a fault and give a computed
// thickness of the same sign (so the spot times V2 keeps its sign between them) then bound every
// angle between: each value lies between its values at j and k, none faults, the computed
// thickness moves one way and its error, least where it meets the required thickness, falls
// and then rises. Hence "accepted, or no longer on the required thickness' side that j is on"
// holds from one angle of [j, k] on: the first accepted angle is the first at which it holds,
// if it is accepted there, and none is accepted if it is not. Each evaluation is the walk's own,
// so what is found is the walk's to the bit; where two such angles cannot be had (a fault, a
// change of sign, tangents turning back past 90°), the walk goes on angle by angle.
TLeap Leap(TWalkAngles& angles, const TModeInput& in, double h, std::size_t j,
           const TModeFormulas& atJ, std::size_t look) {
    const bool above = atJ.deltaCalc > in.delta;
    const bool negative = std::signbit(atJ.deltaCalc);
    const auto past = [&](const TModeFormulas& f) {
        return f.pogreshnost <= AcceptanceLimit || (f.deltaCalc > in.delta) != above;
    };
    const auto at = [&](std::size_t k) { return Evaluate(in, h, angles.TangentOf(k)); };

    // Up from j, first at look, then in growing steps, until an angle is past: every angle up
    // to lo is rejected, and no angle from bound on can be rested on.
    std::size_t lo = j, bound = Nowhere, k = std::max(look, j + 1), step = 1;
    bool first = true;
    std::size_t hi = 0;
    TModeFormulas atHi{};
    for (;; first = false) {
        if (bound <= lo + 1)
            return {lo + 1, std::nullopt};
        k = std::min(k, bound - 1);
        if (!angles.Make(k)) {
            bound = angles.Count();
            continue;
        }
        const TModeFormulas f = at(k);
        if (!angles.OneWay(j, k) || Faulted(f) || std::signbit(f.deltaCalc) != negative) {
            bound = k;
            k = lo + (k - lo) / 2;
            continue;
        }
        if (past(f)) {
            hi = k;
            atHi = f;
            break;
        }
        lo = k;
        k = lo + step;
        step *= 2;
    }
    // Every angle between lo and hi lies between j and hi: none faults. Down from a first look
    // that was past, in growing steps, then by halves, to the first angle that is past.
    for (std::size_t down = 1; first && hi - lo > 1; down *= 2) {
        const std::size_t m = hi - std::min(down, hi - lo - 1);
        const TModeFormulas f = at(m);
        if (!past(f)) {
            lo = m;
            break;
        }
        hi = m;
        atHi = f;
    }
    while (hi - lo > 1) {
        const std::size_t m = lo + (hi - lo) / 2;
        const TModeFormulas f = at(m);
        if (past(f)) {
            hi = m;
            atHi = f;
        } else {
            lo = m;
        }
    }
    return {hi, atHi};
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
    TWalkAngles angles(in);
    // Where a distance looks first past its first angle: where the distance before accepted.
    std::size_t look = 1;
    unsigned steps = 0;
    double h = in.hTo;
    while (h >= in.hFrom && h <= in.hTo) {
        if (stop.stop_requested())
            throw RunFailure{RunFailureKind::Cancelled};
        double alpha = in.alphaFrom;
        std::size_t k = 0;
        std::optional<TModeFormulas> made;
        for (bool first = true; alpha >= in.alphaFrom && alpha <= in.alphaTo; first = false) {
            if (++steps == StopCheckAngles) {
                steps = 0;
                if (stop.stop_requested())
                    throw RunFailure{RunFailureKind::Cancelled};
            }
            // A leap's landing was made without a fault.
            const TModeFormulas f =
                made ? *made
                     : Evaluate(in, h, angles.Make(k) ? angles.TangentOf(k) : Tangent(alpha));
            if (!made && Faulted(f))
                throw RunFailure{RunFailureKind::General};
            if (f.pogreshnost <= AcceptanceLimit) {
                if (f.pogreshnost < best.pogreshnost)
                    best = {f.pogreshnost, alpha, h, f.deltaCalc, f.V2, f.V3, f.t};
                ++progress.accepted;
                if (onCandidate)
                    onCandidate({alpha, h, f.deltaCalc, f.pogreshnost});
                look = k;
                break;
            }
            const double next = alpha + AngleStep;
            // An angle too large to step from would be evaluated for ever.
            if (next == alpha)
                throw RunFailure{RunFailureKind::General};
            // Once past the distance's first look, nothing is accepted short of the range's end
            // unless the thickness turned back: look there first.
            TLeap leap = Leap(angles, in, h, k, f, first ? look : Nowhere);
            alpha = leap.to == k + 1 ? next : angles.Alpha(leap.to - 1) + AngleStep;
            k = leap.to;
            made = leap.made;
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
