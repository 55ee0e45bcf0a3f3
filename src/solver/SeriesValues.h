// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <variant>
#include <vector>

namespace quillmar {

// Why the values of a series are refused before any run.
enum class SeriesRefusal {
    Conversion, // from, to or step is not a number: the fields' conversion message
    ZeroStep,
    WrongSign, // the step leads away from "to"
    TooMany,   // more than MaxSeriesValues values
};

inline constexpr std::size_t MaxSeriesValues = 10'000;

// from + k × step for k = 0, 1, 2, … up to and including to, a billionth of a step allowed
// for rounding, so that 0.1 to 0.3 by 0.1 gives three values, the last of them 0.3: no value
// lies beyond to. from equal to to is one value, whatever the step.
std::variant<std::vector<double>, SeriesRefusal> SeriesValues(double from, double to, double step);

// The same from three texts read like every input field.
std::variant<std::vector<double>, SeriesRefusal>
ReadSeriesValues(std::string_view from, std::string_view to, std::string_view step,
                 std::string_view decimalSeparator);

} // namespace quillmar
