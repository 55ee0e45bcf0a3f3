// SPDX-License-Identifier: GPL-3.0-or-later
#include "BigUnsigned.h"

#include <algorithm>
#include <cmath>

namespace quillmar {

// Implements arithmetic on whole numbers of any size by schoolbook methods on vectors of 32-bit
// limbs, with 64-bit intermediates that hold the carries, borrows and remainders. Results that may
// end in zero limbs at the top pass through Trim before they are returned, because Compare,
// BitLength and IsZero read the size from the limb count alone. Operators build a new value and
// leave their operands as they were. Difference puts Compare in front of the subtraction, which
// has no way to express a negative result.
TBigUnsigned::TBigUnsigned(std::uint64_t value) {
    for (; value != 0; value >>= 32)
        limbs_.push_back(static_cast<std::uint32_t>(value));
}

TBigUnsigned TBigUnsigned::FromLimbsHighFirst(const std::uint32_t* limbs, std::size_t count) {
    TBigUnsigned out;
    out.limbs_.assign(std::make_reverse_iterator(limbs + count), std::make_reverse_iterator(limbs));
    out.Trim();
    return out;
}

TBigUnsigned TBigUnsigned::PowerOfTwo(unsigned bits) {
    return TBigUnsigned(1) << bits;
}

void TBigUnsigned::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

unsigned TBigUnsigned::BitLength() const {
    if (limbs_.empty())
        return 0;
    unsigned top = 0;
    for (std::uint32_t v = limbs_.back(); v != 0; v >>= 1)
        ++top;
    // Limbs {0, 1}, which is 2^32, give 1 · 32 + 1 = 33.
    return static_cast<unsigned>(limbs_.size() - 1) * 32 + top;
}

bool TBigUnsigned::Bit(unsigned index) const {
    const std::size_t limb = index / 32;
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
}

double TBigUnsigned::Approximate() const {
    const unsigned length = BitLength();
    if (length <= 64) {
        std::uint64_t v = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;)
            v = (v << 32) | limbs_[i];
        return static_cast<double>(v);
    }
    // The shift keeps exactly the top 64 bits, so the inner call takes the short branch and the
    // recursion is one level deep. What is cut off is less than one unit in 2^63.
    const TBigUnsigned top = *this >> (length - 64);
    return std::ldexp(top.Approximate(), static_cast<int>(length - 64));
}

int Compare(const TBigUnsigned& a, const TBigUnsigned& b) {
    // More limbs means a larger number only because neither top limb is zero.
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

TBigUnsigned operator+(const TBigUnsigned& a, const TBigUnsigned& b) {
    const TBigUnsigned& longer = a.limbs_.size() >= b.limbs_.size() ? a : b;
    const TBigUnsigned& shorter = &longer == &a ? b : a;
    TBigUnsigned out;
    out.limbs_.resize(longer.limbs_.size() + 1);
    // A step sums at most two full limbs and a carry of 1, 2^33 − 1, so the carry out is again 0
    // or 1.
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < longer.limbs_.size(); ++i) {
        carry += longer.limbs_[i];
        if (i < shorter.limbs_.size())
            carry += shorter.limbs_[i];
        out.limbs_[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    out.limbs_.back() = static_cast<std::uint32_t>(carry);
    out.Trim();
    return out;
}

TBigUnsigned operator-(const TBigUnsigned& a, const TBigUnsigned& b) {
    TBigUnsigned out = a;
    // For 2^32 − 1 the low limb gives 0 − 1 = −1, stored as 0xffffffff with a borrow of 1, and the
    // top limb becomes 0 and is trimmed. With a < b the last borrow would be lost and the result
    // wrong.
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < out.limbs_.size(); ++i) {
        std::int64_t v = static_cast<std::int64_t>(out.limbs_[i]) - borrow;
        if (i < b.limbs_.size())
            v -= b.limbs_[i];
        borrow = v < 0 ? 1 : 0;
        out.limbs_[i] = static_cast<std::uint32_t>(v + (borrow << 32));
    }
    out.Trim();
    return out;
}

TBigUnsigned operator*(const TBigUnsigned& a, const TBigUnsigned& b) {
    TBigUnsigned out;
    if (a.IsZero() || b.IsZero())
        return out;
    out.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            // This cannot overflow: (2^32 − 1)² + 2 · (2^32 − 1) is exactly 2^64 − 1.
            carry += static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + out.limbs_[i + j];
            out.limbs_[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        // Earlier rows end one limb lower, so this limb is still zero and can be assigned rather
        // than added to.
        out.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    out.Trim();
    return out;
}

TBigUnsigned operator/(const TBigUnsigned& a, std::uint32_t d) {
    TBigUnsigned out = a;
    std::uint64_t rest = 0;
    for (std::size_t i = out.limbs_.size(); i-- > 0;) {
        // Long division from the top limb. As rest < d beforehand, the quotient fits in 32 bits; d
        // must not be zero.
        rest = (rest << 32) | out.limbs_[i];
        out.limbs_[i] = static_cast<std::uint32_t>(rest / d);
        rest %= d;
    }
    out.Trim();
    return out;
}

TBigUnsigned TBigUnsigned::LowBits(unsigned bits) const {
    TBigUnsigned out = *this;
    const std::size_t whole = bits / 32;
    if (out.limbs_.size() > whole) {
        out.limbs_.resize(whole + 1);
        // When bits is a multiple of 32 the mask is 0, and the extra limb kept above is cleared
        // and trimmed.
        out.limbs_[whole] &= (std::uint32_t{1} << (bits % 32)) - 1;
    }
    out.Trim();
    return out;
}

TBigUnsigned operator<<(const TBigUnsigned& a, unsigned bits) {
    if (a.IsZero())
        return a;
    TBigUnsigned out;
    const unsigned whole = bits / 32, part = bits % 32;
    out.limbs_.assign(a.limbs_.size() + whole + 1, 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        // Widened first, so that the bits pushed out of the limb land in the upper half, which is
        // simply 0 when part is 0.
        const std::uint64_t v = static_cast<std::uint64_t>(a.limbs_[i]) << part;
        out.limbs_[i + whole] |= static_cast<std::uint32_t>(v);
        out.limbs_[i + whole + 1] |= static_cast<std::uint32_t>(v >> 32);
    }
    out.Trim();
    return out;
}

TBigUnsigned operator>>(const TBigUnsigned& a, unsigned bits) {
    TBigUnsigned out;
    const unsigned whole = bits / 32, part = bits % 32;
    if (whole >= a.limbs_.size())
        return out;
    out.limbs_.assign(a.limbs_.size() - whole, 0);
    for (std::size_t i = 0; i < out.limbs_.size(); ++i) {
        // Two neighbouring limbs side by side supply all 32 bits of the result limb, since part is
        // at most 31.
        std::uint64_t v = a.limbs_[i + whole];
        if (i + whole + 1 < a.limbs_.size())
            v |= static_cast<std::uint64_t>(a.limbs_[i + whole + 1]) << 32;
        out.limbs_[i] = static_cast<std::uint32_t>(v >> part);
    }
    out.Trim();
    return out;
}

TBigDifference Difference(const TBigUnsigned& a, const TBigUnsigned& b) {
    if (Compare(a, b) < 0)
        return {b - a, true};
    return {a - b, false};
}

} // namespace quillmar
