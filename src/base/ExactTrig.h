// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DoubleDouble.h"

namespace quillmar::exact {

// The slow, sure way to sin, cos and tan of a double: the argument reduced by the bits of 2/π
// and the series summed in integer fixed-point arithmetic, at a precision raised until the
// rounding to the nearest double is certain. Being integer arithmetic it is the same on every
// build; it takes microseconds, so the fast paths call it only where they cannot decide.
enum class TTrig { Sin, Cos, Tan };

// Where f(x) is found, x being r + quadrant · π/2 (mod 2π) with |r| <= π/4: in sin r (else
// in cos r; for tan, sin r / cos r, else cos r / sin r), and the sign of the value.
struct TTrigPart {
    bool fromSin = true;
    bool negative = false;
};
TTrigPart PartOf(TTrig f, unsigned quadrant, bool rNegative, bool xNegative);

// f(x) rounded to the nearest double, for any finite x other than zero.
double Rounded(TTrig f, double x);

// sin and cos of i / 2^bits (below π/4), each as a double-double within 2^-110 of it: the
// fast paths' tables.
struct TSinCos {
    dd::TDouble2 sin, cos;
};
TSinCos SinCosOfFraction(unsigned i, unsigned bits);

} // namespace quillmar::exact
