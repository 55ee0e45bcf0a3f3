// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "solver/NumberText.h"

using namespace quillmar;

namespace {

// Tests the conversions between numbers and text: ReadNumber parses what a user typed, Fmt writes
// a double with up to 15 significant digits, and Round3 and Round4 round to three and four
// decimals. IsTimeSeparator decides which strings may stand between the parts of a time. The tests
// are mostly tables of an input and its expected result. An empty optional in ReadCase means that
// the text must be refused.
struct ReadCase {
    const char* text;
    std::optional<double> value;
};

// Spaces around the number are skipped, but a tab or a space inside refuses it. Digits may be
// missing on either side of the separator, even on both, whereas an exponent needs digits. A zero
// mantissa gives 0 however large the exponent.
const ReadCase ReadCases[] = {
    {"2.5", 2.5},
    {"2,5", 2.5},
    {"  -2,5  ", -2.5},
    {"+7", 7.0},
    {"5.", 5.0},
    {",5", 0.5},
    {".", 0.0},
    {"-.", -0.0},
    {"1e3", 1000.0},
    {"1,5E-2", 0.015},
    {"2E+2  ", 200.0},
    {"0001", 1.0},
    {"1e-400", 0.0}, // underflow reads as zero
    {"0.0000e99999999999", 0.0},
    {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"1,2.5", std::nullopt}, // two separators after normalising
    {"1 000", std::nullopt},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {"e5", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"0x10", std::nullopt},
    {"--1", std::nullopt},
    {"1e400", std::nullopt}, // too large
    {"\t1", std::nullopt},
    {"12abc", std::nullopt},
};

} // namespace

TEST(ReadNumber, SameGrammarUnderBothSeparators) {
    for (const char* sep : {".", ","}) {
        for (const ReadCase& c : ReadCases) {
            SCOPED_TRACE(std::string("separator ") + sep + ", text \"" + c.text + "\"");
            const auto got = ReadNumber(c.text, sep);
            // Stops the test before an empty optional could be dereferenced below.
            ASSERT_EQ(got.has_value(), c.value.has_value());
            if (c.value) {
                EXPECT_EQ(*got, *c.value);
            }
        }
    }
}

// The separator is two bytes long in UTF-8, so it must be matched as a string, not as one
// character. The literal is split before the 5 because a hex escape would otherwise take that
// digit in.
TEST(ReadNumber, OtherSeparatorHasNoForeignOne) {
    // With a separator that is neither "." nor ",", only that separator is a decimal point.
    EXPECT_EQ(ReadNumber("2\xD9\xAB"
                         "5",
                         "\xD9\xAB"),
              2.5);
    EXPECT_EQ(ReadNumber("2.5", "\xD9\xAB"), std::nullopt);
    EXPECT_EQ(ReadNumber("2,5", "\xD9\xAB"), std::nullopt);
}

TEST(Fmt, GeneralFormatWith15Digits) {
    // Fixed notation covers 0.0001 up to 15 integer digits; outside it an exponent is written
    // without plus sign or padding. The choice follows rounding: 0.000099999999999999999 becomes
    // 0.0001 first and so stays fixed.
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {100.0 / 60, "1.66666666666667"},
        {0.1 + 0.2, "0.3"},
        {2.5 / 1000 * 1000, "2.5"},
        {0.0001, "0.0001"},
        {0.00005, "5E-5"},
        {-0.000012345, "-1.2345E-5"},
        {0.000099999999999999999, "0.0001"}, // rounds up to the fixed range
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e300, "1E300"},
        {5e-324, "4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Fmt(c.x, "."), c.text);
    }
    // The separator also replaces the point in front of an exponent.
    EXPECT_EQ(Fmt(0.25, ","), "0,25");
    EXPECT_EQ(Fmt(1.5e-5, ","), "1,5E-5");
}

// 62.5 goes down to 62 and 187.5 up to 188, the even neighbour each time; likewise 312.5 gives 312
// and 937.5 gives 938.
TEST(Round, HalvesGoToEvenAtTheScaledValue) {
    // Exact binary ties: 62.5, 187.5, 312.5 and 937.5 once scaled.
    EXPECT_EQ(Round3(0.0625), 0.062);
    EXPECT_EQ(Round3(0.1875), 0.188);
    EXPECT_EQ(Round4(0.03125), 0.0312);
    EXPECT_EQ(Round4(0.09375), 0.0938);
    EXPECT_EQ(Round3(-0.0625), -0.062);
    EXPECT_EQ(Round3(1.23456), 1.235);
    EXPECT_EQ(Round4(-1.23456), -1.2346);
    // The small negative value rounds to zero and must not be written as "-0".
    EXPECT_EQ(Fmt(Round3(-0.0001), "."), "0");
    // Values with no decimals left to round pass through, also where scaling would overflow.
    EXPECT_EQ(Round4(1e300), 1e300);
    // Multiplying the largest double by 1000 would give infinity, so it has to come back unscaled.
    EXPECT_EQ(Round3(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());
}

TEST(NumberText, TimeSeparatorsAreThoseOfLocalesAndNeverBreakALine) {
    // Letters, spaces around them and characters of several bytes are allowed.
    for (const char* good : {":", ".", " h ", "時", "ч "})
        EXPECT_TRUE(IsTimeSeparator(good)) << good;
    // Refused are the empty string, control characters, the line separator U+2028, given here as
    // its three UTF-8 bytes, a digit, and a byte that is not valid UTF-8.
    for (const char* bad : {"", "\n", ":\n| x", "\r", "\t", "\xe2\x80\xa8", "1", "\xff", "abcde"})
        EXPECT_FALSE(IsTimeSeparator(bad)) << bad;
}
