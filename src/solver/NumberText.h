// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmar {

// Reads a number typed by the user. Both "." and "," are taken as the decimal separator
// when the locale's separator is one of them. Accepts leading and trailing spaces, a sign,
// digits with at most one separator and an optional exponent; nothing else. Returns nothing
// for any other text and for a number too large for a double; a number too small for one
// reads as zero.
std::optional<double> ReadNumber(std::string_view text, std::string_view decimalSeparator);

// The general format with at most 15 significant digits, e.g. 2.5, 0.0001, 5E-5, 1E15.
std::string Fmt(double x, std::string_view decimalSeparator);
// The same text appended to out, with no allocation beyond out's own growth.
void AppendFmt(std::string& out, double x, std::string_view decimalSeparator);
// An amount of money in that format, rounded to the cent (half away from zero).
std::string FmtMoney(double x, std::string_view decimalSeparator);

// The 15 significant digits of |x| (correctly rounded, trailing zeros kept) and the decimal
// exponent of the first: 1234.5 gives "123450000000000" and 3. x must be finite.
struct TSignificantDigits {
    std::string digits;
    int exponent = 0;
};
TSignificantDigits SignificantDigits(double x);

// Rounds to 3 or 4 decimal places, halves going to the even neighbour at the scaled value.
double Round3(double x);
double Round4(double x);

// A decimal separator that cannot be taken for part of a number or for the spaces around one:
// one character (a UTF-8 code point) that is not a digit, a sign, e, E, white space or a
// control character.
bool IsDecimalSeparator(std::string_view text);
// A separator between the hour and the minute as locales have them (":", ".", " h "): one
// to four well-formed characters, none a digit, a control character or a line break, so that
// it can never break a log's line.
bool IsTimeSeparator(std::string_view text);

} // namespace quillmar
