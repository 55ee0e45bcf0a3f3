// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScientificDigits.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace quillmar {

namespace {

using TWide = unsigned __int128;

constexpr int MostDigits = 17;

constexpr auto Powers = [] {
    std::array<TWide, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

TWide PowerOfTen(int n) {
    return Powers[static_cast<std::size_t>(n)];
}

unsigned BitLength(TWide v) {
    const auto high = static_cast<std::uint64_t>(v >> 64), low = static_cast<std::uint64_t>(v);
    if (high != 0)
        return 128 - static_cast<unsigned>(std::countl_zero(high));
    return 64 - static_cast<unsigned>(std::countl_zero(low));
}

// A value · 10^scale: its whole part, and whether it rounds up from it.
struct TScaled {
    TWide whole;
    bool up;
};

// value · 10^scale, value = mantissa · 2^exponent, rounded halves to even, where the exact
// product's numerator and denominator fit in 127 bits.
std::optional<TScaled> Scaled(std::uint64_t mantissa, int exponent, int scale) {
    // The numerator mantissa · 10^max(scale, 0) · 2^max(exponent, 0) over the denominator
    // 10^max(-scale, 0) · 2^max(-exponent, 0).
    if (scale > 38 || scale < -38 || exponent > 70 || exponent < -126)
        return std::nullopt;
    TWide numerator = mantissa;
    const TWide up = PowerOfTen(scale > 0 ? scale : 0);
    if (BitLength(numerator) + BitLength(up) > 127)
        return std::nullopt;
    numerator *= up;
    if (exponent > 0) {
        if (BitLength(numerator) + static_cast<unsigned>(exponent) > 127)
            return std::nullopt;
        numerator <<= exponent;
    }
    TWide quotient = 0, rest = 0, half = 0;
    bool tie = false;
    if (scale >= 0) {
        // A power of two below: shifts alone.
        const unsigned shift = exponent < 0 ? static_cast<unsigned>(-exponent) : 0;
        if (shift == 0)
            return TScaled{numerator, false};
        quotient = numerator >> shift;
        rest = numerator & ((TWide{1} << shift) - 1);
        half = TWide{1} << (shift - 1);
    } else {
        TWide denominator = PowerOfTen(-scale);
        if (exponent < 0) {
            if (BitLength(denominator) + static_cast<unsigned>(-exponent) > 126)
                return std::nullopt;
            denominator <<= -exponent;
        }
        quotient = numerator / denominator;
        rest = numerator % denominator;
        // rest against half the denominator, without halving an odd one.
        tie = 2 * rest == denominator;
        return TScaled{quotient, 2 * rest > denominator || (tie && (quotient & 1))};
    }
    tie = rest == half;
    return TScaled{quotient, rest > half || (tie && (quotient & 1))};
}

} // namespace

std::to_chars_result ScientificDigits(char* first, char* last, double value, int precision) {
    char text[MostDigits + 16];
    char* out = text;
    const double magnitude = std::fabs(value);
    if (std::signbit(value))
        *out++ = '-';
    std::uint64_t mantissa = 0;
    int exponent = 0;
    std::memcpy(&mantissa, &magnitude, sizeof mantissa);
    const int biased = static_cast<int>(mantissa >> 52);
    mantissa &= (std::uint64_t{1} << 52) - 1;
    if (biased != 0)
        mantissa |= std::uint64_t{1} << 52;
    exponent = (biased != 0 ? biased : 1) - 1075;

    const int digits = precision + 1;
    std::optional<TWide> n;
    int decimal = 0;
    if (mantissa == 0) {
        n = 0;
    } else if (std::isfinite(value) && digits <= MostDigits) {
        // floor(log10 2 · the binary exponent of the leading bit): the decimal exponent or one
        // below it.
        const int binary = exponent + static_cast<int>(BitLength(mantissa)) - 1;
        const int estimate = static_cast<int>(std::floor(binary * 0.30102999566398120));
        const TWide low = PowerOfTen(precision), high = PowerOfTen(digits);
        // The exponent is estimate + 1 when the value's whole digits one exponent up are
        // enough, else the estimate; rounding up may then carry into the next one.
        auto scaled = Scaled(mantissa, exponent, precision - estimate - 1);
        decimal = estimate + 1;
        if (scaled && scaled->whole < low) {
            scaled = Scaled(mantissa, exponent, precision - estimate);
            decimal = estimate;
        }
        if (scaled) {
            n = scaled->whole + (scaled->up ? 1 : 0);
            if (*n == high) {
                n = low;
                ++decimal;
            }
        }
    }
    if (!n) {
        // Beyond 128 bits, infinities and NaN: the C library, exact and slower.
        const int size =
            std::snprintf(first, static_cast<std::size_t>(last - first), "%.*e", precision, value);
        if (size < 0 || size >= last - first)
            return {last, std::errc::value_too_large};
        return {first + size, std::errc()};
    }
    // At most 17 digits: below 2^64.
    char digitText[MostDigits + 1] = {};
    for (auto [i, rest] = std::pair{digits - 1, static_cast<std::uint64_t>(*n)}; i >= 0; --i) {
        digitText[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    *out++ = digitText[0];
    if (precision > 0) {
        *out++ = '.';
        std::memcpy(out, digitText + 1, static_cast<std::size_t>(precision));
        out += precision;
    }
    *out++ = 'e';
    *out++ = decimal < 0 ? '-' : '+';
    const int shown = decimal < 0 ? -decimal : decimal;
    if (shown >= 100)
        *out++ = static_cast<char>('0' + shown / 100);
    *out++ = static_cast<char>('0' + shown / 10 % 10);
    *out++ = static_cast<char>('0' + shown % 10);
    const auto size = out - text;
    if (size > last - first)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(size));
    return {first + size, std::errc()};
}

} // namespace quillmar
