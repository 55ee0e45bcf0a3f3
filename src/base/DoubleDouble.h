// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillmar::dd {

// A number carried as the unevaluated sum hi + lo of two doubles, about 106 bits. Every
// operation is a fixed sequence of IEEE additions and multiplications (no fused
// multiply-add, which not every build has), so it gives the same bits on every build. The
// error bounds below are relative, u = 2^-53, after Joldes, Muller and Popescu, "Tight and
// rigorous error bounds for basic building blocks of double-word arithmetic", ACM TOMS 44
// (2017).
struct TDouble2 {
    double hi = 0.0;
    double lo = 0.0;
};

// a + b exactly, for any a and b.
inline TDouble2 TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, for |a| >= |b| (or a == 0).
inline TDouble2 FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a · b exactly (Dekker's product, Veltkamp's split), for |a|, |b| below 2^995.
inline TDouble2 TwoProduct(double a, double b) {
    constexpr double Splitter = 134217729.0; // 2^27 + 1
    const double ca = Splitter * a, cb = Splitter * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// x + y, relative error below 3u².
inline TDouble2 Add(TDouble2 x, TDouble2 y) {
    TDouble2 s = TwoSum(x.hi, y.hi);
    const TDouble2 t = TwoSum(x.lo, y.lo);
    s = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(s.hi, s.lo + t.lo);
}

inline TDouble2 Negated(TDouble2 x) {
    return {-x.hi, -x.lo};
}

// x · y, relative error below 7u².
inline TDouble2 Multiply(TDouble2 x, TDouble2 y) {
    const TDouble2 p = TwoProduct(x.hi, y.hi);
    return FastTwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

// x / y, relative error below 15u².
inline TDouble2 Divide(TDouble2 x, TDouble2 y) {
    const double q = x.hi / y.hi;
    const TDouble2 p = TwoProduct(q, y.hi);
    const double r = ((x.hi - p.hi) - p.lo + x.lo - q * y.lo) / y.hi;
    return FastTwoSum(q, r);
}

} // namespace quillmar::dd
