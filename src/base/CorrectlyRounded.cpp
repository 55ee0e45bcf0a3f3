// SPDX-License-Identifier: GPL-3.0-or-later
#include "CorrectlyRounded.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "DoubleDouble.h"
#include "ExactTrig.h"
#include "StdCompat.h"

namespace quillmar::cr {

namespace {

using dd::TDouble2;
using exact::TTrig;

constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
// π/2 as 33 + 33 + 53 bits, within 2^-122 of it: k times either of the first two is exact
// for k < 2^20.
constexpr double HalfPi1 = 0x1.921fb544p+0;
constexpr double HalfPi2 = 0x1.0b4611a6p-34;
constexpr double HalfPi3 = 0x1.3198a2e037073p-69;
constexpr double FastLimit = 0x1p20;
// Below this sin x and tan x round to x and cos x to 1: their next terms are under a quarter
// of the last place.
constexpr double Tiny = 0x1p-27;

// The tables' points, i / 256 up to π/4.
constexpr unsigned TableBits = 8;
constexpr int TableSize = 203;
// The fast path is within 2^-68 of the value, relative (the series 2^-71, the tables and the
// double-double steps 2^-100, a cancellation of at most one bit in sin(a + t)); it is taken
// when the rounding stands over sixteen times that.
constexpr double FastError = 0x1p-64;

// sin, cos and tan of each point, within 2^-100 of them.
struct TPoint {
    TDouble2 sin, cos, tan;
};

const std::array<TPoint, TableSize>& Table() {
    static const auto table = [] {
        std::array<TPoint, TableSize> t;
        for (unsigned i = 0; i < TableSize; ++i) {
            const exact::TSinCos p = exact::SinCosOfFraction(i, TableBits);
            t[i] = {p.sin, p.cos, dd::Divide(p.sin, p.cos)};
        }
        return t;
    }();
    return table;
}

struct TFastReduced {
    TDouble2 r; // |r| <= π/4 + 2^-40
    unsigned quadrant = 0;
};

// x − k · π/2 by Cody and Waite's steps, for 0 <= x < 2^20; nothing where the reduction would
// cancel more than 40 bits of k · π/2, and the part of π/2 it leaves out could matter.
std::optional<TFastReduced> Reduce(double x) {
    // The nearest whole number, by the rounding of an addition at 2^52 (x · 2/π < 2^20).
    const double k = (x * TwoOverPi + 0x1.8p52) - 0x1.8p52;
    if (k == 0)
        return TFastReduced{{x, 0.0}, 0};
    // x − k · HalfPi1 is exact, the two being within a factor of two of each other.
    const TDouble2 s = dd::TwoSum(x - k * HalfPi1, -k * HalfPi2);
    const TDouble2 r = dd::Add(s, dd::Negated(dd::TwoProduct(k, HalfPi3)));
    if (std::fabs(r.hi) < k * 0x1p-40)
        return std::nullopt;
    return TFastReduced{r, static_cast<unsigned>(static_cast<std::int64_t>(k) & 3)};
}

// r (0 <= r <= π/4 + 2^-40) as a table point a plus t, |t| <= 2^-9 + 2^-40; nothing past
// the table.
struct TSplit {
    const TPoint* a;
    double th, tl, t2; // t, and th²
};

std::optional<TSplit> Split(TDouble2 r) {
    const int i = static_cast<int>(r.hi * (1 << TableBits) + 0.5);
    if (i >= TableSize)
        return std::nullopt;
    const double th = r.hi - i * (1.0 / (1 << TableBits)); // exact
    return TSplit{&Table()[static_cast<std::size_t>(i)], th, r.lo, th * th};
}

// sin r and cos r by sin(a + t) and cos(a + t), with t's own by their series; for t < 0 the
// sine's two terms cancel at most one bit.
struct TSinCos2 {
    TDouble2 sin, cos;
};

TSinCos2 SinCos(const TSplit& p) {
    const double th = p.th, t2 = p.t2;
    const TDouble2 sinT =
        dd::FastTwoSum(th, p.tl + th * t2 * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040))));
    const TDouble2 cosT =
        dd::FastTwoSum(1.0, -(t2 / 2) * (1 - t2 / 12 * (1 - t2 / 30)) - th * p.tl);
    return {dd::Add(dd::Multiply(p.a->sin, cosT), dd::Multiply(p.a->cos, sinT)),
            dd::Add(dd::Multiply(p.a->cos, cosT), dd::Negated(dd::Multiply(p.a->sin, sinT)))};
}

// tan r and 1 / tan r as (tan a + tan t) / (1 − tan a · tan t) and its inverse, tan t by its
// series; for t < 0 the sum cancels at most one bit.
TDouble2 Tan(const TSplit& p, bool inverse) {
    const double th = p.th, t2 = p.t2;
    const TDouble2 tanT =
        dd::FastTwoSum(th, p.tl + th * t2 * (1.0 / 3 + t2 * (2.0 / 15 + t2 * (17.0 / 315))));
    const TDouble2 sum = dd::Add(p.a->tan, tanT);
    const TDouble2 rest = dd::Add({1.0, 0.0}, dd::Negated(dd::Multiply(p.a->tan, tanT)));
    return inverse ? dd::Divide(rest, sum) : dd::Divide(sum, rest);
}

// y.hi when it is certainly the double nearest the value y stands for, within FastError.
std::optional<double> Settled(TDouble2 y) {
    const double ay = std::fabs(y.hi);
    if (!(ay >= 0x1p-1000 && ay <= 0x1p1000))
        return std::nullopt;
    const auto bits = BitCast<std::uint64_t>(ay);
    const double up = BitCast<double>(bits + 1) - ay;
    const double down = ay - BitCast<double>(bits - 1);
    const double toward = y.lo == 0 ? std::min(up, down) : (y.lo > 0) == (y.hi > 0) ? up : down;
    if (std::fabs(y.lo) + FastError * ay < toward / 2)
        return y.hi;
    return std::nullopt;
}

std::optional<double> Fast(TTrig f, double x) {
    const double ax = std::fabs(x);
    if (!(ax < FastLimit))
        return std::nullopt;
    const auto reduced = Reduce(ax);
    if (!reduced)
        return std::nullopt;
    const bool rNegative = reduced->r.hi < 0;
    const TDouble2 r = rNegative ? dd::Negated(reduced->r) : reduced->r;
    const auto split = Split(r);
    if (!split)
        return std::nullopt;
    const exact::TTrigPart part = exact::PartOf(f, reduced->quadrant, rNegative, std::signbit(x));
    TDouble2 value;
    if (f == TTrig::Tan) {
        value = Tan(*split, !part.fromSin);
    } else {
        const TSinCos2 sc = SinCos(*split);
        value = part.fromSin ? sc.sin : sc.cos;
    }
    const auto settled = Settled(value);
    if (!settled)
        return std::nullopt;
    return part.negative ? -*settled : *settled;
}

double Evaluate(TTrig f, double x) {
    if (const auto fast = Fast(f, x))
        return *fast;
    return exact::Rounded(f, x);
}

} // namespace

double Sin(double x) {
    if (!std::isfinite(x))
        return x - x;
    if (std::fabs(x) < Tiny)
        return x;
    return Evaluate(TTrig::Sin, x);
}

double Cos(double x) {
    if (!std::isfinite(x))
        return x - x;
    if (std::fabs(x) < Tiny)
        return 1.0;
    return Evaluate(TTrig::Cos, x);
}

double Tan(double x) {
    if (!std::isfinite(x))
        return x - x;
    if (std::fabs(x) < Tiny)
        return x;
    // The search asks for the tangents of the few angles of its walk over and over: the last
    // ones are kept, per thread. An entry never filled holds tan(+0) = +0, which is right.
    struct TKept {
        std::uint64_t x = 0;
        double tan = 0.0;
    };
    static thread_local std::array<TKept, 128> kept{};
    const auto bits = BitCast<std::uint64_t>(x);
    TKept& entry = kept[((bits * 0x9E3779B97F4A7C15u) >> 57) & 127];
    if (entry.x != bits)
        entry = {bits, Evaluate(TTrig::Tan, x)};
    return entry.tan;
}

double PowerOfTen(int n) {
    // Up to 10^22 the powers are doubles exactly.
    static constexpr double Exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n >= 0 && n < static_cast<int>(std::size(Exact)))
        return Exact[n];
    if (n > 308)
        return HUGE_VAL;
    if (n < -400)
        return 0.0;
    // The decimal reader rounds correctly on every build.
    const std::string text = "1e" + std::to_string(n);
    double value = 0.0;
    const auto [end, ec] = FromChars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range)
        return n < 0 ? 0.0 : HUGE_VAL;
    return value;
}

int DecimalExponent(double x) {
    const double ax = std::fabs(x);
    // log10(2) · the binary exponent is within one of the decimal one.
    int e = static_cast<int>(std::floor(std::ilogb(ax) * 0.30102999566398120));
    while (e > -400 && PowerOfTen(e) > ax)
        --e;
    while (e < 308 && PowerOfTen(e + 1) <= ax)
        ++e;
    return e;
}

} // namespace quillmar::cr
