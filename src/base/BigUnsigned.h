// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace quillmar {

// An unsigned integer of any size, as 32-bit limbs, least significant first, with no zero limb
// at the top (zero has none). Integer arithmetic is the same on every build, which the
// fixed-point functions built on it rely on.
class TBigUnsigned {
public:
    TBigUnsigned() = default;
    explicit TBigUnsigned(std::uint64_t value);
    // The integer whose limbs are these, most significant first.
    static TBigUnsigned FromLimbsHighFirst(const std::uint32_t* limbs, std::size_t count);
    // 2^bits.
    static TBigUnsigned PowerOfTwo(unsigned bits);

    bool IsZero() const { return limbs_.empty(); }
    unsigned BitLength() const;
    bool Bit(unsigned index) const;
    // The value nearest to this, within a relative 2^-63 (not rounded correctly).
    double Approximate() const;

    friend int Compare(const TBigUnsigned& a, const TBigUnsigned& b);
    friend TBigUnsigned operator+(const TBigUnsigned& a, const TBigUnsigned& b);
    // a − b for a >= b.
    friend TBigUnsigned operator-(const TBigUnsigned& a, const TBigUnsigned& b);
    friend TBigUnsigned operator*(const TBigUnsigned& a, const TBigUnsigned& b);
    // a / d and a mod 2^bits, both rounded toward zero.
    friend TBigUnsigned operator/(const TBigUnsigned& a, std::uint32_t d);
    TBigUnsigned LowBits(unsigned bits) const;
    friend TBigUnsigned operator<<(const TBigUnsigned& a, unsigned bits);
    friend TBigUnsigned operator>>(const TBigUnsigned& a, unsigned bits);

private:
    void Trim();
    std::vector<std::uint32_t> limbs_;
};

// |a − b|, and whether a < b.
struct TBigDifference {
    TBigUnsigned magnitude;
    bool negative = false;
};
TBigDifference Difference(const TBigUnsigned& a, const TBigUnsigned& b);

} // namespace quillmar
