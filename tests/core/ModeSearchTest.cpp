// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <cmath>
#include <limits>
#include <stop_token>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "solver/ModeSearch.h"
#include "solver/RunFailure.h"

using namespace quillmar;

namespace {

// Pins down the walk of SearchMode: distances from hTo down in steps of 0.5, angles from alphaFrom
// up in steps of 1, leaving a distance at its first angle with an error of at most 2. Search
// records the accepted candidates in the order they are handed over, next to the best mode.
// ThicknessAt lets a test pick the required thickness so that a chosen combination matches it.
// Further tests cover faults, stop requests and progress, and WalkAfresh at the end serves as a
// plain reference for comparison bit by bit.
struct Recorded {
    TModeBest best;
    std::vector<TModeCandidate> candidates;
};

// The record is local, so a throw from SearchMode loses it. Tests that need the candidates found
// before a failure call SearchMode with a vector of their own.
Recorded Search(const TModeInput& in) {
    Recorded r;
    r.best = SearchMode(in, [&](const TModeCandidate& c) { r.candidates.push_back(c); });
    return r;
}

// Assigning this to in.delta makes the error at the given combination 0.
double ThicknessAt(const TModeInput& in, double h, double alpha) {
    return EvaluateMode(in, h, alpha).deltaCalc;
}

// False covers both a search that ends normally and a failure of another kind.
bool IsGeneralFailure(const TModeInput& in) {
    try {
        SearchMode(in);
    } catch (const RunFailure& f) {
        return f.kind == RunFailureKind::General;
    }
    return false;
}

} // namespace

TEST(SearchMode, StartUpRangesWalkDownwardAndStopAtTheFirstAcceptedAngle) {
    const Recorded r = Search(StartUpInput());
    // (150 − 75) / 0.5 + 1 = 151 distances, each of which finds an accepted angle.
    ASSERT_EQ(r.candidates.size(), 151u); // one per distance, 150 down to 75
    EXPECT_EQ(r.candidates.front().h, 150);
    EXPECT_EQ(r.candidates.front().alpha, 78);
    EXPECT_EQ(r.candidates.back().h, 75);
    // Multiples of 0.5 of this size are exact in binary, so the steps can be compared with plain
    // equality.
    for (std::size_t i = 1; i < r.candidates.size(); ++i)
        EXPECT_EQ(r.candidates[i].h, r.candidates[i - 1].h - 0.5);
    for (const auto& c : r.candidates)
        EXPECT_LE(c.pogreshnost, 2);

    EXPECT_EQ(r.best.h, 78.5);
    EXPECT_EQ(r.best.alpha, 84);
    // Half of |0.49993 − 0.5| times 100 is about 0.0036.
    EXPECT_NEAR(r.best.pogreshnost, 0.0036, 5e-5);
    EXPECT_NEAR(r.best.delta, 0.4999, 5e-5);
    // V2 is half of turns per second times diameter, and the time is the length divided by V3.
    EXPECT_NEAR(r.best.V2, 100.0 / 60 * 0.1 / 2, 1e-15);
    EXPECT_NEAR(r.best.t, 0.2 / r.best.V3, 1e-15);
}

TEST(SearchMode, ReversedRangesEvaluateNothing) {
    for (const bool reverseDistance : {true, false}) {
        TModeInput in = StartUpInput();
        in.n = 0; // would fail at the first evaluation
        if (reverseDistance)
            std::swap(in.hFrom, in.hTo);
        else
            std::swap(in.alphaFrom, in.alphaTo);
        // A single evaluation would throw because of n = 0 and fail the test. Returning at all
        // shows that none took place.
        const Recorded r = Search(in);
        EXPECT_TRUE(r.candidates.empty());
        // 100 is the error the search starts from; the other fields stay at zero.
        EXPECT_EQ(r.best.pogreshnost, 100);
        EXPECT_EQ(r.best.h, 0);
        EXPECT_EQ(r.best.alpha, 0);
        EXPECT_EQ(r.best.delta, 0);
        EXPECT_EQ(r.best.V2, 0);
        EXPECT_EQ(r.best.V3, 0);
        EXPECT_EQ(r.best.t, 0);
    }
}

TEST(SearchMode, AnErrorOfExactlyTwoIsAccepted) {
    // With nothing required the error is the computed thickness times 50; the feed velocity
    // is tuned ulp by ulp until the thickness makes it exactly 2.
    TModeInput in = StartUpInput();
    in.hFrom = in.hTo = 100;
    in.alphaFrom = in.alphaTo = 80;
    in.delta = 0;
    // Thickness grows in proportion to V1, so scaling V1 brings it close to 0.04, and 0.04 · 50 =
    // 2.
    in.V1 *= 0.04 / ThicknessAt(in, 100, 80);
    // Captures the input by reference, so each call sees the current V1.
    const auto errorAt = [&] { return EvaluateMode(in, 100, 80).pogreshnost; };
    // Each step moves V1 to the neighbouring double, up while the error is below 2 and down while
    // it is above. The cap ends the loop if it swings around 2 without meeting it, which the
    // assertion then reports.
    for (int i = 0; i < 1000 && errorAt() != 2.0; ++i)
        in.V1 = std::nextafter(in.V1, errorAt() < 2 ? 10.0 : 0.0);
    ASSERT_EQ(errorAt(), 2.0);

    const Recorded atTwo = Search(in);
    ASSERT_EQ(atTwo.candidates.size(), 1u);
    EXPECT_EQ(atTwo.candidates[0].pogreshnost, 2.0);
    EXPECT_EQ(atTwo.best.pogreshnost, 2.0);

    // Several neighbouring V1 values can round to the same error. The loop leaves them upwards, so
    // the next error lies just above 2 and nothing is accepted.
    while (errorAt() == 2.0)
        in.V1 = std::nextafter(in.V1, 10.0);
    EXPECT_TRUE(Search(in).candidates.empty());
}

TEST(SearchMode, ErrorMeasureIsHalfTheDifferenceTimesHundred) {
    TModeInput in = StartUpInput();
    in.hFrom = in.hTo = 120;
    in.alphaFrom = in.alphaTo = 81;
    const double c = ThicknessAt(in, 120, 81);
    // 0.01 / 2 · 100 = 0.5, whatever the thickness itself: the measure is absolute, not a share of
    // the required value.
    in.delta = c + 0.01; // like 0.5 required against 0.49 computed
    const Recorded r = Search(in);
    ASSERT_EQ(r.candidates.size(), 1u);
    EXPECT_NEAR(r.candidates[0].pogreshnost, 0.5, 1e-12);
}

TEST(SearchMode, OnATieTheLargerDistanceStaysBest) {
    // At angle 0 the spot is the nozzle whatever the distance: every distance ties.
    TModeInput in = StartUpInput();
    in.alphaFrom = in.alphaTo = 0;
    in.hFrom = 10;
    in.hTo = 12;
    // All five distances, 12 down to 10, have an error of 0. A later one replaces the best only if
    // strictly smaller, so the first one walked, 12, stays.
    in.delta = ThicknessAt(in, 12, 0);
    const Recorded r = Search(in);
    ASSERT_EQ(r.candidates.size(), 5u);
    EXPECT_EQ(r.best.h, 12);
    EXPECT_EQ(r.best.pogreshnost, 0);
}

TEST(SearchMode, RangeEndsOffTheStepAreNotVisited) {
    TModeInput in = StartUpInput();
    in.hFrom = 149.8;
    in.hTo = 150.2;
    // Angles are counted from the start of the range, not from whole degrees: 77.5 is evaluated
    // and rejected, 78.5 is the first accepted.
    in.alphaFrom = 77.5;
    in.alphaTo = 80;
    const Recorded r = Search(in);
    ASSERT_EQ(r.candidates.size(), 1u); // 150.2 only: the next step, 149.7, is below the range
    EXPECT_EQ(r.candidates[0].h, 150.2);
    EXPECT_EQ(r.candidates[0].alpha, 78.5);
}

TEST(SearchMode, ArithmeticFaultsAreTheGeneralFailure) {
    // Each case changes the start-up input through a lambda without captures, which converts to
    // the plain function pointer.
    const struct {
        const char* what;
        void (*change)(TModeInput&);
    } cases[] = {
        {"n = 0 divides by zero", [](TModeInput& in) { in.n = 0; }},
        {"D = 0 divides by zero", [](TModeInput& in) { in.D = 0; }},
        {"d = 0 is zero over zero", [](TModeInput& in) { in.d = 0; }},
        {"V1 = 0 divides by a zero thickness", [](TModeInput& in) { in.V1 = 0; }},
        {"n * D overflows", [](TModeInput& in) { in.n = in.D = 1e200; }},
        {"d squared overflows", [](TModeInput& in) { in.d = 1e200; }},
        {"the spot overflows at 90 degrees",
         [](TModeInput& in) {
             // tan 90° is about 1.6e16 in doubles, so the spot would be about 3e316, beyond the
             // largest double of about 1.8e308.
             in.hFrom = in.hTo = 1e300;
             in.alphaFrom = 90;
         }},
        {"the thickness in mm overflows", [](TModeInput& in) { in.n = 1e-306; }},
    };
    for (const auto& c : cases) {
        TModeInput in = StartUpInput();
        c.change(in);
        EXPECT_TRUE(IsGeneralFailure(in)) << c.what;
        // These are the distance and angle the search starts with, so the formulas fail on their
        // own as well, not just inside the walk.
        EXPECT_THROW(EvaluateMode(in, in.hTo, in.alphaFrom), RunFailure) << c.what;
    }
}

TEST(SearchMode, CandidatesFoundBeforeAFaultWereHandedOn) {
    // At 1e300 mm the spot stays finite up to 89 degrees and overflows at 90.
    TModeInput in = StartUpInput();
    in.hFrom = 1e300 - 1e285;
    in.hTo = 1e300;
    in.alphaFrom = 0;
    in.alphaTo = 90;
    // The required thickness matches angle 0, so the first combination is accepted at once. At
    // 1e300 subtracting 0.5 changes nothing, so the walk cannot reach another distance and fails
    // after handing that candidate on.
    in.delta = ThicknessAt(in, 1e300, 0);
    std::vector<TModeCandidate> seen;
    EXPECT_THROW(SearchMode(in, [&](const TModeCandidate& c) { seen.push_back(c); }), RunFailure);
    EXPECT_FALSE(seen.empty());
}

TEST(SearchMode, RangeEndsTooLargeToStepFromFailInsteadOfHanging) {
    TModeInput in = StartUpInput();
    in.hFrom = 0;
    // Neighbouring doubles near 1e17 are 16 apart, so h − 0.5 is h again and the walk would never
    // leave this distance.
    in.hTo = 1e17;
    EXPECT_TRUE(IsGeneralFailure(in));

    in = StartUpInput();
    // The same holds for the angle: adding 1 to 1e17 gives 1e17.
    in.alphaFrom = 1e17;
    in.alphaTo = 2e17;
    EXPECT_TRUE(IsGeneralFailure(in));

    // A stuck angle that is accepted ends its loop normally.
    in = StartUpInput();
    in.hFrom = in.hTo = 100;
    in.alphaFrom = in.alphaTo = 1e17;
    // With an error of 0 the first angle is accepted, so no step from it is needed, and the
    // distance can step on to 99.5 and leave the range.
    in.delta = ThicknessAt(in, 100, 1e17);
    EXPECT_EQ(Search(in).candidates.size(), 1u);
}

// A stop request made while distance k is walked ends the search before distance k + 1;
// progress is reported once per distance with the share walked and the modes so far.
TEST(SearchMode, StopRequestEndsTheWalkBetweenDistances) {
    std::stop_source source;
    std::vector<TRunProgress> reports;
    // The stop is requested from inside the progress callback, on the thread of the search, so the
    // moment it arrives is fixed: after the third distance.
    const TRunControl control{source.get_token(), [&](const TRunProgress& p) {
                                  reports.push_back(p);
                                  if (reports.size() == 3)
                                      source.request_stop();
                              }};
    std::vector<TModeCandidate> candidates;
    try {
        SearchMode(
            StartUpInput(), [&](const TModeCandidate& c) { candidates.push_back(c); }, control);
        FAIL() << "the search ran to its end";
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.kind, RunFailureKind::Cancelled);
    }
    // The distances walked are 150, 149.5 and 149.
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates.back().h, 149);
    ASSERT_EQ(reports.size(), 3u);
    // After the first distance 0.5 of the 75 mm range counts as walked, after the third 1.5.
    EXPECT_DOUBLE_EQ(reports[0].share, 0.5 / 75);
    EXPECT_DOUBLE_EQ(reports[2].share, 1.5 / 75);
    EXPECT_EQ(reports[2].accepted, 3u);

    // Walked to its end, the last report is the whole range.
    std::vector<TRunProgress> whole;
    // Neither a candidate callback nor a real stop token is given; both are optional.
    SearchMode(StartUpInput(), {}, {{}, [&](const TRunProgress& p) { whole.push_back(p); }});
    ASSERT_EQ(whole.size(), 151u);
    // 151 steps of 0.5 would make 75.5 / 75, yet the last report must be exactly 1.
    EXPECT_EQ(whole.back().share, 1.0);
    EXPECT_EQ(whole.back().accepted, 151u);
}

// One distance over a huge angle range that accepts nothing still hears the stop request.
TEST(SearchMode, StopRequestIsHeardWithinALongAngleRange) {
    TModeInput in = StartUpInput();
    // Against 1000 mm required, the error stays far above 2, so no angle ends the loop early.
    in.delta = 1000;
    in.hFrom = in.hTo = 100;
    in.alphaTo = 1e12;
    std::stop_source source;
    // Asked once the walk is inside the angle loop of its only distance, which would take hours.
    const std::jthread user([&] {
        // The source is declared before the thread and so outlives it; the jthread joins at the
        // end of the scope.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        source.request_stop();
    });
    try {
        SearchMode(in, {}, {source.get_token(), {}});
        FAIL() << "the search ran to its end";
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.kind, RunFailureKind::Cancelled);
    }
}
