// SPDX-License-Identifier: GPL-3.0-or-later
// The search leaps over angles it proves rejected; the walk written plainly evaluates every one
// in turn. Over edge grids and many random ones both give the same candidates, best mode and
// failure, bit for bit. QUILLMAR_SEARCH_SEED and QUILLMAR_SEARCH_GRIDS choose other random
// grids; a failure names its seed and grid.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "base/CorrectlyRounded.h"
#include "solver/ModeSearch.h"
#include "solver/RunFailure.h"
#include "solver/Units.h"

using namespace quillmar;

namespace {

struct TOutcome {
    std::vector<TModeCandidate> candidates;
    TModeBest best;
    std::optional<RunFailureKind> failure;
};

// The walk as it is written: every angle of every distance evaluated afresh, in order.
TOutcome PlainWalk(const TModeInput& in) {
    TOutcome w;
    try {
        double h = in.hTo;
        while (h >= in.hFrom && h <= in.hTo) {
            double alpha = in.alphaFrom;
            double error = InitialError;
            while (alpha >= in.alphaFrom && alpha <= in.alphaTo && error > AcceptanceLimit) {
                const TModeFormulas f = EvaluateMode(in, h, alpha);
                error = f.pogreshnost;
                if (error <= AcceptanceLimit) {
                    if (error < w.best.pogreshnost)
                        w.best = {error, alpha, h, f.deltaCalc, f.V2, f.V3, f.t};
                    w.candidates.push_back({alpha, h, f.deltaCalc, error});
                }
                // Range ends too large to step from fail rather than hang.
                if (alpha + 1 == alpha && error > AcceptanceLimit)
                    throw RunFailure{RunFailureKind::General};
                alpha = alpha + 1;
            }
            if (h - 0.5 == h)
                throw RunFailure{RunFailureKind::General};
            h = h - 0.5;
        }
    } catch (const RunFailure& f) {
        w.failure = f.kind;
    }
    return w;
}

TOutcome Searched(const TModeInput& in) {
    TOutcome s;
    try {
        s.best = SearchMode(in, [&](const TModeCandidate& c) { s.candidates.push_back(c); });
    } catch (const RunFailure& f) {
        s.failure = f.kind;
    }
    return s;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Described(const TModeInput& in) {
    std::ostringstream out;
    out.precision(17);
    out << "D " << in.D << ", L " << in.L << ", d " << in.d << ", n " << in.n << ", V1 " << in.V1
        << ", delta " << in.delta << ", h " << in.hFrom << " to " << in.hTo << ", alpha "
        << in.alphaFrom << " to " << in.alphaTo;
    return out.str();
}

// Where the search first differs from the plain walk, if it does.
testing::AssertionResult SameAsThePlainWalk(const TModeInput& in) {
    const TOutcome plain = PlainWalk(in), got = Searched(in);
    const auto differs = [&](const std::string& what) {
        return testing::AssertionFailure() << what << " differs: " << Described(in);
    };
    if (got.failure != plain.failure)
        return differs("the failure");
    if (got.candidates.size() != plain.candidates.size())
        return differs("the number of candidates (" + std::to_string(got.candidates.size()) +
                       " against " + std::to_string(plain.candidates.size()) + ")");
    for (std::size_t i = 0; i < got.candidates.size(); ++i) {
        const TModeCandidate &a = got.candidates[i], &b = plain.candidates[i];
        if (!SameBits(a.alpha, b.alpha) || !SameBits(a.h, b.h) ||
            !SameBits(a.deltaCalc, b.deltaCalc) || !SameBits(a.pogreshnost, b.pogreshnost))
            return differs("candidate " + std::to_string(i));
    }
    const TModeBest &a = got.best, &b = plain.best;
    if (!plain.failure && !(SameBits(a.pogreshnost, b.pogreshnost) && SameBits(a.alpha, b.alpha) &&
                            SameBits(a.h, b.h) && SameBits(a.delta, b.delta) &&
                            SameBits(a.V2, b.V2) && SameBits(a.V3, b.V3) && SameBits(a.t, b.t)))
        return differs("the best mode");
    return testing::AssertionSuccess();
}

// The required thickness that makes the error at (h, alpha) exactly 2, found ulp by ulp from
// the thickness computed there; the computed thickness itself when none does.
double ErrorTwoAt(const TModeInput& in, double h, double alpha, bool above) {
    TModeInput tuned = in;
    const double computed = EvaluateMode(in, h, alpha).deltaCalc;
    tuned.delta = computed + (above ? 0.04 : -0.04);
    const double away = above ? INFINITY : -INFINITY;
    for (int i = 0; i < 200; ++i) {
        const double error = EvaluateMode(tuned, h, alpha).pogreshnost;
        if (error == 2.0)
            return tuned.delta;
        // The error grows as the required thickness moves away from the computed one.
        tuned.delta = std::nextafter(tuned.delta, (error < 2.0) == above ? away : computed);
    }
    return computed;
}

// The k-th angle and the i-th distance of the walk: sums of the steps, as the walk makes them.
double AngleOf(const TModeInput& in, int k) {
    double alpha = in.alphaFrom;
    for (int i = 0; i < k; ++i)
        alpha = alpha + 1;
    return alpha;
}
double DistanceOf(const TModeInput& in, int i) {
    double h = in.hTo;
    for (int j = 0; j < i; ++j)
        h = h - 0.5;
    return h;
}

// The value with its last three bits set: its sums with 1 are rounded as they cross a power
// of two, and soon differ from alphaFrom + k.
double WithLowBitsSet(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits |= 7;
    std::memcpy(&x, &bits, sizeof bits);
    return x;
}

// The tangent of an angle in degrees as the formulas take it.
double Tan(double alpha) {
    return cr::Tan(DegToRad(alpha));
}

} // namespace

TEST(SearchModeDifferential, EdgeGridsGiveThePlainWalkBitForBit) {
    const struct {
        const char* what;
        void (*change)(TModeInput&);
    } cases[] = {
        {"start-up ranges", [](TModeInput&) {}},
        {"fractional angle start",
         [](TModeInput& in) {
             in.alphaFrom = 0.3;
             in.delta = 0.37;
         }},
        {"later distances walk further than the first",
         [](TModeInput& in) {
             in.hFrom = 0.5;
             in.hTo = 400;
             in.delta = 0.9;
         }},
        {"steps that do not land on the ends",
         [](TModeInput& in) {
             in.hFrom = 75.2;
             in.hTo = 150.3;
             in.alphaFrom = 0.7;
             in.alphaTo = 89.2;
         }},
        // Its 8th to 15th angles, sums of the steps, are not alphaFrom + k to the last bit.
        {"angles that are sums of the steps",
         [](TModeInput& in) {
             in.alphaFrom = WithLowBitsSet(0.9024298076890769);
             in.alphaTo = 40.5;
             in.d = 0.05;
             in.delta = EvaluateMode(in, 150, AngleOf(in, 12)).deltaCalc;
         }},
        {"reversed distance range", [](TModeInput& in) { std::swap(in.hFrom, in.hTo); }},
        {"reversed angle range", [](TModeInput& in) { std::swap(in.alphaFrom, in.alphaTo); }},
        {"nothing accepted", [](TModeInput& in) { in.delta = 1000; }},
        {"accepted at the first angle everywhere", [](TModeInput& in) { in.delta = 0.9; }},
        {"every distance ties at angle 0",
         [](TModeInput& in) {
             in.alphaFrom = in.alphaTo = 0;
             in.delta = EvaluateMode(in, 150, 0).deltaCalc;
         }},
        {"ties across distances, at the required thickness",
         [](TModeInput& in) {
             in.alphaFrom = -10;
             in.alphaTo = 10;
             in.delta = EvaluateMode(in, 150, 0).deltaCalc;
         }},
        {"an error of exactly 2 in the middle of the range",
         [](TModeInput& in) { in.delta = ErrorTwoAt(in, 120, 80, true); }},
        {"an error of exactly 2 below the required thickness",
         [](TModeInput& in) { in.delta = ErrorTwoAt(in, 100, 83, false); }},
        {"a range crossing 90 degrees",
         [](TModeInput& in) {
             in.alphaFrom = -200.5;
             in.alphaTo = 400;
             in.delta = 0.05;
         }},
        {"negative angles whose spot goes through zero",
         [](TModeInput& in) {
             in.alphaFrom = -89;
             in.alphaTo = 89;
             in.delta = 2;
         }},
        {"a spot of exactly zero partway",
         [](TModeInput& in) {
             in.hFrom = in.hTo = 100;
             in.alphaFrom = -60;
             in.alphaTo = 60;
             in.delta = 1e9;
             in.d = -(Tan(-30) * (100.0 / 1000 * 2));
         }},
        // Past the tangents kept: each distance walks all 100,001 angles.
        {"huge angle range",
         [](TModeInput& in) {
             in.hFrom = 99.5;
             in.hTo = 100;
             in.alphaTo = 100000;
             in.delta = 1000;
         }},
        {"fault after candidates",
         [](TModeInput& in) {
             in.hFrom = 1e300 - 1e285;
             in.hTo = 1e300;
             in.alphaTo = 90;
             in.delta = EvaluateMode(in, 1e300, 0).deltaCalc;
         }},
        {"fault at the last angle, after rejected ones",
         [](TModeInput& in) {
             in.hFrom = in.hTo = 1e300;
             in.delta = 1000;
         }},
        {"fault at the first combination", [](TModeInput& in) { in.n = 0; }},
        {"angles too large to step from",
         [](TModeInput& in) {
             in.alphaFrom = 9007199254740980.0;
             in.alphaTo = 9007199254741000.0;
         }},
        {"angles too large to step from, accepted",
         [](TModeInput& in) {
             in.hFrom = in.hTo = 100;
             in.alphaFrom = 9007199254740990.0;
             in.alphaTo = 9007199254741000.0;
             in.delta = EvaluateMode(in, 100, 9007199254740992.0).deltaCalc;
         }},
        {"negative distances",
         [](TModeInput& in) {
             in.hFrom = -300;
             in.hTo = 40;
             in.delta = 0.7;
         }},
    };
    for (const auto& c : cases) {
        TModeInput in = StartUpInput();
        c.change(in);
        EXPECT_TRUE(SameAsThePlainWalk(in)) << c.what;
    }
}

namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text ? std::strtoull(text, nullptr, 10) : otherwise;
}

// A grid of a few tens of distances and up to a few hundred angles, of a random kind: plain
// ranges with an accepted angle somewhere inside, ends off the steps, reversed, crossing 90°,
// negative, with ties, an error of exactly 2 or faults.
TModeInput RandomGrid(std::mt19937_64& random) {
    const auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    const auto chance = [&](double p) { return uniform(0, 1) < p; };
    const auto whole = [&](int a, int b) {
        return std::uniform_int_distribution<int>(a, b)(random);
    };
    // A value of a decade picked at random.
    const auto scaled = [&](double least, double most) {
        return std::exp(uniform(std::log(least), std::log(most)));
    };
    TModeInput in = StartUpInput();
    in.D = scaled(0.005, 2);
    in.L = scaled(0.01, 5);
    in.d = scaled(0.0005, 0.05);
    in.n = scaled(0.05, 50);
    in.V1 = scaled(0.5, 50);
    in.hTo = chance(0.5) ? whole(1, 600) : uniform(0.1, 600);
    in.hFrom = in.hTo - (chance(0.5) ? 0.5 * whole(0, 60) : uniform(0, 30));
    in.alphaFrom = chance(0.6) ? whole(-20, 60) : uniform(-95, 95);
    if (chance(0.2))
        in.alphaFrom = WithLowBitsSet(in.alphaFrom);
    in.alphaTo = in.alphaFrom + (chance(0.7) ? whole(0, 100) : uniform(0, 300));
    if (chance(0.1))
        in.alphaTo = whole(85, 95) + (chance(0.5) ? 0.0 : uniform(-1, 1));
    if (chance(0.05))
        std::swap(in.hFrom, in.hTo);
    if (chance(0.05))
        std::swap(in.alphaFrom, in.alphaTo);

    // The required thickness where some angle of the grid lays it, nearly or exactly.
    const int distances = in.hTo >= in.hFrom ? static_cast<int>((in.hTo - in.hFrom) / 0.5) : 0;
    const int angles = in.alphaTo >= in.alphaFrom ? static_cast<int>(in.alphaTo - in.alphaFrom) : 0;
    const double h = DistanceOf(in, whole(0, distances));
    const double alpha = AngleOf(in, whole(0, angles));
    const int kind = whole(0, 9);
    if (kind <= 4)
        in.delta = EvaluateMode(in, h, alpha).deltaCalc * uniform(0.97, 1.03);
    else if (kind == 5)
        in.delta = ErrorTwoAt(in, h, alpha, chance(0.5));
    else if (kind == 6)
        in.delta = EvaluateMode(in, h, alpha).deltaCalc; // ties wherever the spot is the same
    else if (kind == 7)
        in.delta = scaled(0.001, 10);
    else if (kind == 8) {
        // A fault at a random angle, or at the distances of a range end.
        switch (whole(0, 4)) {
        case 0:
            in.n = 0;
            break;
        case 1:
            in.hFrom = in.hTo = scaled(1e290, 1e305);
            break;
        case 2:
            in.d = -(Tan(alpha) * (h / 1000 * 2)); // the spot is zero there
            break;
        case 3:
            in.n = scaled(1e-310, 1e-300);
            break;
        default:
            in.V1 = 0;
        }
        in.delta = scaled(0.001, 10);
    } else {
        // Distances that run through zero, where the spot changes sign.
        in.hFrom = -uniform(0, 200);
        in.hTo = uniform(0, 20);
        in.delta = scaled(0.001, 10);
    }
    return in;
}

} // namespace

TEST(SearchModeDifferential, RandomGridsGiveThePlainWalkBitForBit) {
    const std::uint64_t seed = EnvNumber("QUILLMAR_SEARCH_SEED", 20270101);
    const std::uint64_t grids = EnvNumber("QUILLMAR_SEARCH_GRIDS", 20000);
    std::mt19937_64 random(seed);
    std::uint64_t failures = 0;
    for (std::uint64_t i = 0; i < grids && failures < 10; ++i) {
        const TModeInput in = RandomGrid(random);
        const testing::AssertionResult same = SameAsThePlainWalk(in);
        if (!same)
            ++failures;
        EXPECT_TRUE(same) << "seed " << seed << " (QUILLMAR_SEARCH_SEED), grid " << i;
    }
}
