// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExactTrig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "BigUnsigned.h"
#include "StdCompat.h"

namespace quillmar::exact {

namespace {

// 2/π to 2304 bits after the point, and π/2 − 1 to 1280 bits, both rounded toward zero.
constexpr std::uint32_t TwoOverPiBits[] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561,
    0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c, 0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484,
    0xe99c7026, 0xb45f7e41, 0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d, 0x7527bac7, 0xebe5f17b,
    0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08, 0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d,
    0xa9e39161, 0x5ee61b08, 0x6599855f, 0x14a06840, 0x8dffd880, 0x4d732731, 0x06061556, 0xca73a8c9,
    0x60e27bc0, 0x8c6b47c4, 0x19c367cd, 0xdce8092a, 0x8359c476, 0x8b961ca6, 0xddaf44d1, 0x5719053e,
    0xa5ff0705, 0x3f7e33e8, 0x32c2de4f, 0x98327dbb, 0xc33d26ef, 0x6b1e5ef8, 0x9f3a1f35, 0xcaf27f1d,
    0x87f12190, 0x7c7c246a, 0xfa6ed577, 0x2d30433b, 0x15c614b5, 0x9d19c3c2, 0xc4ad414d, 0x2c5d000c,

};
constexpr unsigned TwoOverPiLength = 32 * std::size(TwoOverPiBits);
constexpr std::uint32_t HalfPiFractionBits[] = {
    0x921fb544, 0x42d18469, 0x898cc517, 0x01b839a2, 0x52049c11, 0x14cf98e8, 0x04177d4c, 0x76273644,
    0xa29410f3, 0x1c6809bb, 0xdf2a3367, 0x9a748636, 0x605614db, 0xe4be286e, 0x9fc26ada, 0xdaa3848b,
    0xc90b6aec, 0xc4bcfd8d, 0xe89885d3, 0x4c6fdad6, 0x17feb96d, 0xe80d6fdb, 0xdc70d7f6, 0xb5133f4b,
    0x5d3e4822, 0xf8963fcc, 0x9250cca3, 0xd9c8b67b, 0x8400f971, 0x42c77e0b, 0x31b4906c, 0x38aba734,
    0xd22c7f51, 0xfa499ebf, 0x06caba47, 0xb9475b2c, 0x38c5e6ac, 0x410aa577, 0x3daa520e, 0xe12d2cda,
};
constexpr unsigned HalfPiLength = 32 * std::size(HalfPiFractionBits);

// Fraction bits carried at each try. The largest argument, 2^1024, takes 971 + 53 bits of 2/π
// above the point's window, so a window of at most 2304 − 1024 bits stays exact.
constexpr unsigned Precisions[] = {192, 320, 576, 1088};
// A bound on the error of every fixed-point value below, in units of the last bit: the
// reduction is within 5 units, each term of a series within 3 more and there are at most
// W / 8 terms of either series, so at most 5 + 3 · 1088 / 8 < 2^9 units; 2^12 leaves room.
constexpr unsigned ErrorBits = 12;

struct TReduced {
    unsigned quadrant = 0; // x = r + quadrant · π/2, mod 2π
    bool negative = false; // r < 0
    TBigUnsigned r;        // |r| · 2^W
};

struct TBinary {
    std::uint64_t mantissa = 0;
    int exponent = 0; // x = mantissa · 2^exponent
};

TBinary BinaryOf(double x) {
    const auto bits = BitCast<std::uint64_t>(std::fabs(x));
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0)
        return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// |x| · 2^W exactly, for |x| · 2^W a whole number.
TBigUnsigned Scaled(double x, unsigned W) {
    const TBinary b = BinaryOf(x);
    const int shift = b.exponent + static_cast<int>(W);
    return shift >= 0 ? TBigUnsigned(b.mantissa) << static_cast<unsigned>(shift)
                      : TBigUnsigned(b.mantissa) >> static_cast<unsigned>(-shift);
}

// |x| reduced by the multiple of π/2 nearest to it, with W fraction bits (Payne and Hanek:
// only the bits of 2/π that reach the window mod 4 are multiplied).
TReduced Reduce(double x, unsigned W) {
    static const TBigUnsigned twoOverPi =
        TBigUnsigned::FromLimbsHighFirst(TwoOverPiBits, std::size(TwoOverPiBits));
    static const TBigUnsigned halfPiFraction =
        TBigUnsigned::FromLimbsHighFirst(HalfPiFractionBits, std::size(HalfPiFractionBits));
    const TBinary b = BinaryOf(x);
    // x · 2/π · 2^W = mantissa · bits · 2^(exponent + W − length), the shift always right.
    const TBigUnsigned product = TBigUnsigned(b.mantissa) * twoOverPi;
    const auto shift =
        static_cast<unsigned>(static_cast<int>(TwoOverPiLength) - b.exponent - static_cast<int>(W));
    const TBigUnsigned window = (product >> shift).LowBits(W + 2);
    TReduced out;
    out.quadrant = static_cast<unsigned>((window >> W).Approximate());
    TBigUnsigned f = window.LowBits(W);
    if (f.Bit(W - 1)) {
        out.quadrant = (out.quadrant + 1) % 4;
        out.negative = true;
        f = TBigUnsigned::PowerOfTwo(W) - f;
    }
    const TBigUnsigned halfPi =
        TBigUnsigned::PowerOfTwo(W) + (halfPiFraction >> (HalfPiLength - W));
    out.r = (f * halfPi) >> W;
    return out;
}

// sin r and cos r for 0 <= r <= π/4 + 2^-W, both · 2^W, by their Taylor series; each partial
// sum stays positive, the terms falling by a factor of at least 9.
void SinCos(const TBigUnsigned& r, unsigned W, TBigUnsigned& sin, TBigUnsigned& cos) {
    const TBigUnsigned r2 = (r * r) >> W;
    const auto sum = [&](TBigUnsigned term, std::uint32_t n) {
        TBigUnsigned total = term;
        for (bool subtract = true;; subtract = !subtract, n += 2) {
            term = ((term * r2) >> W) / ((n + 1) * (n + 2));
            if (term.IsZero())
                return total;
            total = subtract ? total - term : total + term;
        }
    };
    sin = sum(r, 1);
    cos = sum(TBigUnsigned::PowerOfTwo(W), 0);
}

// The sign of a / b − k · 2^t where a and b are each within 2^ErrorBits units (b exactly
// when bExact): 1, −1, or 0 when the error could reverse it.
int SignAgainst(const TBigUnsigned& a, const TBigUnsigned& b, bool bExact, std::uint64_t k, int t) {
    const TBigUnsigned K(k);
    const TBigUnsigned e = TBigUnsigned::PowerOfTwo(ErrorBits);
    TBigUnsigned left = a, right = b * K, bound;
    if (t >= 0) {
        right = right << static_cast<unsigned>(t);
        bound = bExact ? e : e + (K << (ErrorBits + static_cast<unsigned>(t)));
    } else {
        left = left << static_cast<unsigned>(-t);
        bound = (e << static_cast<unsigned>(-t)) + (bExact ? TBigUnsigned() : K * e);
    }
    const TBigDifference d = Difference(left, right);
    if (Compare(d.magnitude, bound) <= 0)
        return 0;
    return d.negative ? -1 : 1;
}

// a / b within a few units of the last place, for a and b of any size.
double ApproximateRatio(const TBigUnsigned& a, const TBigUnsigned& b) {
    const auto top = [](const TBigUnsigned& v, int& shift) {
        shift = std::max(0, static_cast<int>(v.BitLength()) - 64);
        return (v >> static_cast<unsigned>(shift)).Approximate();
    };
    int shiftA = 0, shiftB = 0;
    const double ratio = top(a, shiftA) / top(b, shiftB);
    return std::ldexp(ratio, shiftA - shiftB);
}

// The double nearest to a / b (both positive), or nothing when the precision cannot tell.
std::optional<double> RoundedQuotient(const TBigUnsigned& a, const TBigUnsigned& b, bool bExact) {
    const TBigUnsigned e = TBigUnsigned::PowerOfTwo(ErrorBits + 1);
    if (Compare(a, e) <= 0 || (!bExact && Compare(b, e) <= 0))
        return std::nullopt;
    double y = ApproximateRatio(a, b);
    // The first guess is within a few units of the last place; each step moves by one.
    for (int step = 0; step < 16; ++step) {
        if (!std::isnormal(y))
            return std::nullopt;
        const TBinary v = BinaryOf(y);
        const auto bits = BitCast<std::uint64_t>(y);
        const int above = SignAgainst(a, b, bExact, 2 * v.mantissa + 1, v.exponent - 1);
        if (above == 0)
            return std::nullopt;
        if (above > 0) {
            y = BitCast<double>(bits + 1);
            continue;
        }
        const bool bottom = v.mantissa == std::uint64_t{1} << 52;
        const int below = bottom ? SignAgainst(a, b, bExact, 4 * v.mantissa - 1, v.exponent - 2)
                                 : SignAgainst(a, b, bExact, 2 * v.mantissa - 1, v.exponent - 1);
        if (below == 0)
            return std::nullopt;
        if (below < 0) {
            y = BitCast<double>(bits - 1);
            continue;
        }
        return y;
    }
    return std::nullopt;
}

dd::TDouble2 Double2Of(const TBigUnsigned& v, unsigned W) {
    const double hi = std::ldexp(v.Approximate(), -static_cast<int>(W));
    const TBigDifference rest = Difference(v, Scaled(hi, W));
    const double lo = std::ldexp(rest.magnitude.Approximate(), -static_cast<int>(W));
    return dd::FastTwoSum(hi, rest.negative ? -lo : lo);
}

} // namespace

TTrigPart PartOf(TTrig f, unsigned quadrant, bool rNegative, bool xNegative) {
    TTrigPart part;
    switch (f) {
    case TTrig::Sin: // sin r, cos r, −sin r, −cos r
        part.fromSin = quadrant % 2 == 0;
        part.negative = (quadrant >= 2) != ((part.fromSin && rNegative) != xNegative);
        break;
    case TTrig::Cos: // cos r, −sin r, −cos r, sin r
        part.fromSin = quadrant % 2 == 1;
        part.negative = (quadrant == 1 || quadrant == 2) != (part.fromSin && rNegative);
        break;
    case TTrig::Tan: // tan r, −1 / tan r
        part.fromSin = quadrant % 2 == 0;
        part.negative = (quadrant % 2 == 1) != (rNegative != xNegative);
        break;
    }
    return part;
}

double Rounded(TTrig f, double x) {
    double guess = 0.0;
    for (const unsigned W : Precisions) {
        const TReduced red = Reduce(x, W);
        TBigUnsigned sin, cos;
        SinCos(red.r, W, sin, cos);
        const TTrigPart part = PartOf(f, red.quadrant, red.negative, std::signbit(x));
        const TBigUnsigned& a = part.fromSin ? sin : cos;
        const TBigUnsigned one = TBigUnsigned::PowerOfTwo(W);
        const TBigUnsigned& b = f != TTrig::Tan ? one : part.fromSin ? cos : sin;
        if (const auto rounded = RoundedQuotient(a, b, f != TTrig::Tan))
            return part.negative ? -*rounded : *rounded;
        // Past the last precision the nearest guess stands: the same on every build still.
        guess = part.negative ? -ApproximateRatio(a, b) : ApproximateRatio(a, b);
    }
    return guess;
}

TSinCos SinCosOfFraction(unsigned i, unsigned bits) {
    constexpr unsigned W = Precisions[0];
    TBigUnsigned sin, cos;
    SinCos(TBigUnsigned(i) << (W - bits), W, sin, cos);
    return {Double2Of(sin, W), Double2Of(cos, W)};
}

} // namespace quillmar::exact
