// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "base/StdCompat.h"
#include "base/Utf8.h"

namespace quillmar {

namespace {

// Converts between doubles and the text people type or read, with the decimal separator passed in
// instead of taken from a global locale. Reading checks the text by hand, rebuilds it with a dot
// and leaves the conversion to FromChars. Writing takes fifteen significant digits from
// ToCharsScientific and lays them out in plain or exponent form. The rounding helpers change the
// number before it is formatted, and two predicates at the end decide which texts may serve as
// separators.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Replaces the separator the locale does not use by the one it uses, so that 1.5 and 1,5
// read alike.
std::string NormaliseSeparator(std::string_view text, std::string_view sep) {
    std::string out(text);
    char foreign = 0;
    // With "." in use, "1,234" therefore reads as 1.234, not as a grouped thousand, and "1,234.5"
    // is refused for its second separator. Any other separator leaves the text as it is.
    if (sep == ".")
        foreign = ',';
    else if (sep == ",")
        foreign = '.';
    else
        return out;
    for (char& c : out)
        if (c == foreign)
            c = sep[0];
    return out;
}

// Applies the decimal exponent to a digit string to tell overflow from underflow when the
// conversion reports the value out of range. digits carries no leading zeros.
bool Underflows(std::string_view intDigits, std::string_view fracDigits, std::string_view expText) {
    // The place of the first nonzero digit relative to the point: 123.4 gives 3 and 0.0012 gives
    // -2.
    long long scale = 0;
    const auto firstInt = intDigits.find_first_not_of('0');
    if (firstInt != std::string_view::npos) {
        scale = static_cast<long long>(intDigits.size() - firstInt);
    } else {
        const auto firstFrac = fracDigits.find_first_not_of('0');
        scale = -static_cast<long long>(firstFrac);
    }
    bool negative = false;
    std::size_t i = 0;
    if (i < expText.size() && (expText[i] == '+' || expText[i] == '-'))
        negative = expText[i++] == '-';
    long long exponent = 0;
    // The cap keeps a very long exponent from overflowing; just the sign of the sum below matters.
    for (; i < expText.size(); ++i)
        exponent = std::min(exponent * 10 + (expText[i] - '0'), 1'000'000'000LL);
    // For 1e-400 the sum is 1 - 400 = -399, an underflow; for 1e400 it is 401, an overflow.
    return scale + (negative ? -exponent : exponent) < 0;
}

} // namespace

std::optional<double> ReadNumber(std::string_view text, std::string_view decimalSeparator) {
    const std::string s = NormaliseSeparator(text, decimalSeparator);
    const std::string_view sep = decimalSeparator;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ')
        ++i;

    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';

    const std::size_t intBegin = i;
    while (i < n && IsDigit(s[i]))
        ++i;
    const std::string_view intDigits(s.data() + intBegin, i - intBegin);

    bool hasSeparator = false;
    std::string_view fracDigits;
    // An empty separator would match anywhere, so it is ruled out first. At the end of the text
    // compare sees an empty rest and does not match.
    if (!sep.empty() && s.compare(i, sep.size(), sep) == 0) {
        hasSeparator = true;
        i += sep.size();
        const std::size_t fracBegin = i;
        while (i < n && IsDigit(s[i]))
            ++i;
        fracDigits = std::string_view(s.data() + fracBegin, i - fracBegin);
    }
    if (intDigits.empty() && fracDigits.empty() && !hasSeparator)
        return std::nullopt;

    std::string_view expText;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        const std::size_t expBegin = ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        const std::size_t digitsBegin = i;
        while (i < n && IsDigit(s[i]))
            ++i;
        // An exponent mark needs digits: "1e" and "1e+" are refused, not read as 1.
        if (i == digitsBegin)
            return std::nullopt;
        expText = std::string_view(s.data() + expBegin, i - expBegin);
    }
    while (i < n && s[i] == ' ')
        ++i;
    // The whole text has to be used up, so "12 mm" is no number.
    if (i != n)
        return std::nullopt;

    // A lone separator reads as zero, so the conversion always gets at least one digit.
    std::string plain = "0";
    plain.append(intDigits);
    plain += '.';
    plain.append(fracDigits);
    plain += '0';
    if (!expText.empty()) {
        plain += 'e';
        plain.append(expText);
    }
    double value = 0.0;
    const auto [end, ec] = FromChars(plain.data(), plain.data() + plain.size(), value);
    // This code covers both ends of the range: a value too small to hold becomes zero, one too
    // large is refused.
    if (ec == std::errc::result_out_of_range) {
        if (!Underflows(intDigits, fracDigits, expText))
            return std::nullopt;
        value = 0.0;
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    // The digits were converted without their sign. "-0" gives negative zero, which AppendFmt
    // prints as "0".
    return negative ? -value : value;
}

namespace {

// The 15 significant digits in a fixed buffer, so that formatting a number allocates nothing.
struct TDigits15 {
    char digits[15];
    int exponent = 0;
};

// Needs a finite x, since the text of NaN or infinity has no exponent to find. The sign is dropped
// here, and AppendFmt puts it back.
TDigits15 Digits15(double x) {
    // "d.dddddddddddddde±XX"
    char buf[40];
    const auto res = ToCharsScientific(buf, buf + sizeof buf, std::fabs(x), 14);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t ePos = sci.find('e');
    TDigits15 out;
    out.digits[0] = sci[0];
    // Starts at index 2 to leave out the point after the first digit.
    sci.copy(out.digits + 1, ePos - 2, 2);
    // std::from_chars takes a minus but no plus, so a plus is stepped over: "e+05" gives 5 and
    // "e-05" gives -5.
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    out.exponent);
    return out;
}

} // namespace

TSignificantDigits SignificantDigits(double x) {
    const TDigits15 d = Digits15(x);
    return {std::string(d.digits, sizeof d.digits), d.exponent};
}

void AppendFmt(std::string& out, double x, std::string_view decimalSeparator) {
    if (std::isnan(x)) {
        out += "NAN";
        return;
    }
    if (std::isinf(x)) {
        out += x < 0 ? "-INF" : "INF";
        return;
    }

    const TDigits15 d = Digits15(x);
    const int exponent = d.exponent;
    std::string_view digits(d.digits, sizeof d.digits);
    const auto last = digits.find_last_not_of('0');
    if (last == std::string_view::npos) {
        out += '0'; // also for negative zero
        return;
    }
    // Fifteen digits hide binary noise once the zeros are cut: 0.1 + 0.2 prints as 0.3.
    digits = digits.substr(0, last + 1);

    if (std::signbit(x))
        out += '-';
    // Plain form covers exponents -4 to 14: 0.0001 stays as it is, while 0.00001 becomes 1E-5 and
    // 1e15 becomes 1E15.
    if (exponent < -4 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1) {
            out.append(decimalSeparator);
            out.append(digits.substr(1));
        }
        out += 'E';
        char expText[8];
        const auto expEnd = std::to_chars(expText, expText + sizeof expText, exponent).ptr;
        out.append(expText, expEnd);
    } else if (exponent >= 0) {
        // For 1200 the digits are "12" and intCount is 4, so two zeros follow; for 12.5 it is 2,
        // and the separator goes before the "5".
        const auto intCount = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intCount) {
            out += digits;
            out.append(intCount - digits.size(), '0');
        } else {
            out.append(digits.substr(0, intCount));
            out.append(decimalSeparator);
            out.append(digits.substr(intCount));
        }
    } else {
        out += '0';
        out.append(decimalSeparator);
        // For 0.05 the exponent is -2, so one zero stands between the separator and the 5.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
}

std::string Fmt(double x, std::string_view decimalSeparator) {
    std::string out;
    AppendFmt(out, x, decimalSeparator);
    return out;
}

namespace {

double RoundHalfEven(double x, double scale) {
    const double scaled = x * scale;
    // At 2^52 and beyond a double has no fraction left to round (and inf or NaN stay as they
    // are): the value already has at most this many decimals.
    if (!(std::fabs(scaled) < 0x1p52))
        return x;
    // floor keeps rest in [0, 1) for negative values too. A tie goes to the even neighbour: at
    // scale 1000, 0.0625 gives 0.062 and 0.1875 gives 0.188.
    const double floor = std::floor(scaled);
    const double rest = scaled - floor;
    double rounded = floor;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0))
        rounded = floor + 1.0;
    return rounded / scale;
}

} // namespace

// Ties go away from zero here, unlike in RoundHalfEven: 0.125 becomes 0.13. No zeros are padded,
// so 12.5 stays "12.5".
std::string FmtMoney(double x, std::string_view decimalSeparator) {
    return Fmt(std::round(x * 100) / 100, decimalSeparator);
}

double Round3(double x) {
    return RoundHalfEven(x, 1000.0);
}

double Round4(double x) {
    return RoundHalfEven(x, 10000.0);
}

namespace {

// Unicode's White_Space property.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool IsDecimalSeparator(std::string_view text) {
    const auto first = FirstCodePoint(text);
    if (!first || first->second != text.size())
        return false;
    const char32_t c = first->first;
    // Refuses characters that would be confused with the digits, signs, exponent marks or spaces
    // ReadNumber looks for.
    return !IsDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E' && !IsWhiteSpace(c) &&
           !IsControl(c);
}

// Takes one to four code points, however many bytes they use. Ordinary spaces are allowed, but
// control characters and the Unicode line and paragraph separators are not.
bool IsTimeSeparator(std::string_view text) {
    constexpr std::size_t MostCharacters = 4;
    std::size_t characters = 0;
    while (!text.empty()) {
        const auto first = FirstCodePoint(text);
        if (!first || ++characters > MostCharacters || IsDigit(first->first) ||
            IsControl(first->first) || first->first == 0x2028 || first->first == 0x2029)
            return false;
        text.remove_prefix(first->second);
    }
    return characters > 0;
}

} // namespace quillmar
