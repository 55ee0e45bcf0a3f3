// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own digits against the standard library's to_chars, which it stands in for.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/ScientificDigits.h"

namespace quillmar {
namespace {

class ScientificDigitsTest : public ::testing::Test {
protected:
    void Expect(double x, int precision) {
        char ours[64], standard[64];
        const auto a = ScientificDigits(ours, ours + sizeof ours, x, precision);
        const auto b = std::to_chars(standard, standard + sizeof standard, x,
                                     std::chars_format::scientific, precision);
        ASSERT_EQ(a.ec, std::errc());
        const std::string left(ours, a.ptr), right(standard, b.ptr);
        if (left != right && ++differ_ <= 10)
            ADD_FAILURE() << std::hexfloat << x << " at " << precision << ": " << left
                          << " where to_chars gives " << right;
    }
    void TearDown() override { EXPECT_EQ(differ_, 0); }

    std::mt19937_64 random_{33};

private:
    int differ_ = 0;
};

TEST_F(ScientificDigitsTest, AnyDouble) {
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint64_t bits = random_();
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        Expect(x, 14);
    }
}

// The figures a log shows, at the 15 digits of its numbers and at other precisions.
TEST_F(ScientificDigitsTest, FiguresOfEveryScale) {
    std::uniform_real_distribution<double> exponent(-20, 20);
    for (int i = 0; i < 500'000; ++i) {
        const double x = std::pow(10.0, exponent(random_));
        for (const int precision : {14, 16, 0, 5})
            Expect(i % 2 ? x : -x, precision);
    }
}

// Halves exactly between two 15-digit texts go to the even one; so do the dyadic values whose
// decimal digits end in 5 where the rounding cuts.
TEST_F(ScientificDigitsTest, ExactHalves) {
    for (std::int64_t m = 1; m < 200'000; ++m) {
        Expect(static_cast<double>(m) * 5, 0);
        Expect(static_cast<double>(m) * 0.5, 1);
        Expect(999'999'999'950'000.0 + static_cast<double>(m) * 0.5, 14);
        Expect(
            std::ldexp(static_cast<double>(random_() >> (m % 64)), static_cast<int>(m % 120) - 60),
            14);
    }
}

// Next to powers of ten, where the exponent changes, and at the ends of the range.
TEST_F(ScientificDigitsTest, EdgesOfTheExponent) {
    for (int n = -320; n <= 308; ++n) {
        const double p = std::pow(10.0, n);
        for (const double x : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)})
            for (const int precision : {0, 14, 16})
                Expect(x, precision);
    }
    for (const double x :
         {0.0, -0.0, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
          std::numeric_limits<double>::max(), 0.1, 0.0001, 5e-5, 1e15, 0.0625})
        Expect(x, 14);
}

} // namespace
} // namespace quillmar
