// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillmar::cr {

// The functions of the core that no IEEE operation gives exactly, each rounded correctly (to
// the double nearest the exact value), so that every build of the core, whatever its maths
// library, gives the same bits. Each first tries a fast evaluation with a proven error bound
// and takes it when that bound settles the rounding; otherwise it computes the value again
// exactly enough in integer arithmetic. sin, cos and tan take any double (radians); NaN for
// infinities and NaN.
double Sin(double x);
double Cos(double x);
double Tan(double x);

// 10^n rounded correctly: 0 below the smallest double, infinity above the largest.
double PowerOfTen(int n);
// The largest e with PowerOfTen(e) <= |x|, for a finite x other than zero: floor(log10 |x|)
// except where |x| lies between a power of ten and its rounding.
int DecimalExponent(double x);

} // namespace quillmar::cr
