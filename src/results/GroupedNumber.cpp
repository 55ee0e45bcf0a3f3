// SPDX-License-Identifier: GPL-3.0-or-later
#include "GroupedNumber.h"

#include <cmath>

#include "solver/NumberText.h"

namespace quillmar {

namespace {

constexpr int Decimals = 4;

// Inserts the group separator between every three integer digits, counted from the right.
std::string Grouped(const std::string& digits, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

} // namespace

std::string FormatGrouped(double x, const TNumberSeparators& separators) {
    if (!std::isfinite(x))
        return Fmt(x, separators.decimal);

    auto [digits, exponent] = SignificantDigits(x);

    // Lay the digits out so that `point` of them stand before the decimal separator and at
    // least one more than the kept decimals after it.
    int point = exponent + 1;
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    const auto kept = static_cast<std::size_t>(point + Decimals);
    if (digits.size() <= kept)
        digits.append(kept + 1 - digits.size(), '0');

    const bool up = digits[kept] >= '5';
    digits.resize(kept);
    if (up) {
        std::size_t i = kept;
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits.insert(0, 1, '1');
            ++point;
        } else {
            ++digits[i - 1];
        }
    }

    std::string whole = digits.substr(0, static_cast<std::size_t>(point));
    std::string fraction = digits.substr(static_cast<std::size_t>(point));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    fraction.erase(std::min(fraction.find_last_not_of('0') + 1, fraction.size()));

    // A value that rounds to zero is written without its sign.
    std::string out = std::signbit(x) && !(whole.empty() && fraction.empty()) ? "-" : "";
    out += whole.empty() ? std::string(1, '0') : Grouped(whole, separators.group);
    if (!fraction.empty())
        out += separators.decimal + fraction;
    return out;
}

} // namespace quillmar
