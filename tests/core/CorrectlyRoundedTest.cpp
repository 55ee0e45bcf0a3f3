// SPDX-License-Identifier: GPL-3.0-or-later
// The core's sine, cosine and tangent, and its powers of ten, against MPFR's correctly rounded
// ones over millions of arguments: the angles every walk visits, random and extreme doubles,
// and those nearest the multiples of π/2, where the reduction cancels most.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "base/CorrectlyRounded.h"
#include "base/ExactTrig.h"
#include "solver/Units.h"

namespace quillmar {
namespace {

using TMpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

class TReference {
public:
    TReference() { mpfr_init2(value_, 53); }
    ~TReference() { mpfr_clear(value_); }
    TReference(const TReference&) = delete;
    TReference& operator=(const TReference&) = delete;

    double operator()(TMpfrFunction f, double x) {
        mpfr_set_d(value_, x, MPFR_RNDN);
        const int inexact = f(value_, value_, MPFR_RNDN);
        mpfr_subnormalize(value_, inexact, MPFR_RNDN);
        return mpfr_get_d(value_, MPFR_RNDN);
    }

private:
    mpfr_t value_;
};

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

struct TFunction {
    const char* name;
    double (*ours)(double);
    TMpfrFunction mpfr;
};

const TFunction Functions[] = {
    {"tan", cr::Tan, mpfr_tan}, {"sin", cr::Sin, mpfr_sin}, {"cos", cr::Cos, mpfr_cos}};

// Each function at each argument; the first few that differ are named.
void ExpectRounded(const std::vector<double>& xs, const std::vector<TFunction>& functions) {
    TReference reference;
    int differ = 0;
    for (const TFunction& f : functions)
        for (const double x : xs) {
            const double ours = f.ours(x), exact = reference(f.mpfr, x);
            if (!SameBits(ours, exact) && ++differ <= 10)
                ADD_FAILURE() << f.name << "(" << std::hexfloat << x << ") gives " << ours
                              << ", rounded correctly " << exact;
        }
    EXPECT_EQ(differ, 0);
}

std::vector<double> WalkAngles() {
    std::vector<double> xs;
    // Whole and half degrees, the walks of the default range and of ranges around it...
    for (double alpha = -3600; alpha <= 3600; alpha += 0.5)
        xs.push_back(DegToRad(alpha));
    // ...and the walks from any starting angle, by steps of one degree.
    std::mt19937_64 random(37);
    std::uniform_real_distribution<double> start(-180, 180);
    for (int walk = 0; walk < 12'000; ++walk)
        for (double alpha = start(random), end = alpha + 90; alpha <= end; alpha += 1)
            xs.push_back(DegToRad(alpha));
    return xs;
}

TEST(CorrectlyRounded, TheAnglesOfTheWalk) {
    // The ten thousand runs of n 1…10000 over the default ranges meet the whole degrees 0…90.
    ExpectRounded(WalkAngles(), {Functions[0]});
}

TEST(CorrectlyRounded, SineAndCosineOfTheWalk) {
    ExpectRounded(WalkAngles(), {Functions[1], Functions[2]});
}

TEST(CorrectlyRounded, RandomArguments) {
    std::mt19937_64 random(1);
    std::vector<double> xs;
    std::uniform_real_distribution<double> near(-10, 10);
    for (int i = 0; i < 600'000; ++i)
        xs.push_back(near(random));
    // Every exponent, subnormals among them.
    while (xs.size() < 800'000) {
        const std::uint64_t bits = random();
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x))
            xs.push_back(x);
    }
    ExpectRounded(xs, std::vector<TFunction>(std::begin(Functions), std::end(Functions)));
}

TEST(CorrectlyRounded, NearTheMultiplesOfHalfPi) {
    std::vector<double> xs;
    for (int k = 1; k <= 150'000; ++k) {
        const double x = k * (std::numbers::pi / 2);
        xs.insert(xs.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, 2 * x)});
    }
    // The double nearest a multiple of π/2, 2^-61 off it (Muller, Elementary Functions).
    xs.push_back(std::ldexp(6381956970095103.0, 797));
    ExpectRounded(xs, std::vector<TFunction>(std::begin(Functions), std::end(Functions)));
}

TEST(CorrectlyRounded, EdgesOfTheDomain) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> xs = {0.0,
                                    -0.0,
                                    std::numeric_limits<double>::denorm_min(),
                                    std::numeric_limits<double>::min(),
                                    std::numeric_limits<double>::max(),
                                    -std::numeric_limits<double>::max(),
                                    0x1p-27,
                                    std::nextafter(0x1p-27, 0.0),
                                    -0x1p-27,
                                    0x1p20,
                                    std::nextafter(0x1p20, 0.0),
                                    0x1p1023,
                                    std::numbers::pi / 4,
                                    inf,
                                    -inf,
                                    std::numeric_limits<double>::quiet_NaN()};
    ExpectRounded(xs, std::vector<TFunction>(std::begin(Functions), std::end(Functions)));
}

// The slow way alone, where the fast one would settle nearly every argument first.
TEST(CorrectlyRounded, TheExactWayAlone) {
    std::mt19937_64 random(2);
    std::uniform_real_distribution<double> near(-4, 4);
    TReference reference;
    int differ = 0;
    for (int i = 0; i < 3'000; ++i) {
        const double x = i < 1'000 ? near(random) : std::ldexp(near(random), i % 2000 - 1000);
        if (x == 0)
            continue;
        for (const auto& [trig, mpfr] :
             {std::pair<exact::TTrig, TMpfrFunction>{exact::TTrig::Tan, mpfr_tan},
              {exact::TTrig::Sin, mpfr_sin},
              {exact::TTrig::Cos, mpfr_cos}})
            if (!SameBits(exact::Rounded(trig, x), reference(mpfr, x)) && ++differ <= 10)
                ADD_FAILURE() << std::hexfloat << x;
    }
    EXPECT_EQ(differ, 0);
}

TEST(CorrectlyRounded, PowersOfTenAndDecimalExponents) {
    mpfr_t ten;
    mpfr_init2(ten, 53);
    for (int n = -340; n <= 320; ++n) {
        mpfr_set_ui(ten, 10, MPFR_RNDN);
        mpfr_pow_si(ten, ten, n, MPFR_RNDN);
        const double exact = mpfr_get_d(ten, MPFR_RNDN);
        EXPECT_TRUE(SameBits(cr::PowerOfTen(n), exact)) << n;
        if (exact == 0 || std::isinf(exact))
            continue;
        EXPECT_EQ(cr::DecimalExponent(exact), n);
        EXPECT_EQ(cr::DecimalExponent(-exact), n);
        // Among subnormals the powers lie too close together for their neighbours.
        if (exact < std::numeric_limits<double>::min())
            continue;
        EXPECT_EQ(cr::DecimalExponent(std::nextafter(exact, 0.0)), n - 1) << n;
        if (n < 308)
            EXPECT_EQ(cr::DecimalExponent(exact * 9.999), n) << n;
    }
    mpfr_clear(ten);
    EXPECT_EQ(cr::DecimalExponent(std::numeric_limits<double>::denorm_min()), -324);
    EXPECT_EQ(cr::DecimalExponent(std::numeric_limits<double>::max()), 308);
}

} // namespace
} // namespace quillmar
