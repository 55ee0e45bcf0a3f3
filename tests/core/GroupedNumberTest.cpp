// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "results/GroupedNumber.h"

using namespace quillmar;

namespace {

struct GroupedCase {
    double value;
    const char* text; // with "." and ","
};

const GroupedCase GroupedCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {0.1234, "0.1234"},
    {0.12345, "0.1235"}, // half away from zero at the fifth decimal
    {-0.12345, "-0.1235"},
    {0.00005, "0.0001"}, // its 15 digits are exactly half: rounds up, not down
    {0.00004999, "0"},
    {-0.00004, "0"}, // no "-0"
    {0.99996, "1"},  // the carry reaches the integer digits
    {9999.99999, "10,000"},
    {2.5, "2.5"},
    {1.10, "1.1"},
    {12, "12"},
    {999, "999"},
    {1000, "1,000"},
    {1234.5, "1,234.5"},
    {-1234567.891, "-1,234,567.891"},
    {0.1 + 0.2, "0.3"},
    {1e20, "100,000,000,000,000,000,000"},
    {1e-20, "0"},
};

TEST(FormatGrouped, ThousandsGroupedUpToFourDecimals) {
    for (const GroupedCase& c : GroupedCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatGrouped(c.value, {".", ","}), c.text);
    }
}

TEST(FormatGrouped, WritesTheLocaleSeparators) {
    const TNumberSeparators russian{",", "\u00A0"};
    EXPECT_EQ(FormatGrouped(1234567.25, russian), "1\u00A0234\u00A0567,25");
    EXPECT_EQ(FormatGrouped(0.5, russian), "0,5");
    EXPECT_EQ(FormatGrouped(1234, {",", "."}), "1.234");
}

TEST(FormatGrouped, NonFiniteValuesKeepTheGeneralFormat) {
    EXPECT_EQ(FormatGrouped(std::numeric_limits<double>::infinity(), {}), "INF");
    EXPECT_EQ(FormatGrouped(std::nan(""), {}), "NAN");
}

} // namespace
