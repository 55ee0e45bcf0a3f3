// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeriesValues.h"

#include <algorithm>
#include <cmath>

#include "NumberText.h"

namespace quillmar {

namespace {

constexpr double StepTolerance = 1e-9;
// Each value enters its run as its text of 15 significant digits, which for the largest
// doubles rounds past the largest double and would no longer read as a number.
constexpr double LargestTyped = 1.79769313486231e308;

// Value k of the series, computed from from and its own k so that rounding does not add up
// over the series. Near the limits of a double k × step may overflow where the sum does not;
// a value beyond to only by rounding, or beyond the largest double, is to itself.
double NthValue(double from, double to, double step, std::size_t k) {
    const auto times = static_cast<double>(k);
    double value = from + times * step;
    if (!std::isfinite(value))
        value = std::fma(times, step, from);
    value = step > 0 ? std::min(value, to) : std::max(value, to);
    return std::clamp(value, -LargestTyped, LargestTyped);
}

} // namespace

std::variant<std::vector<double>, SeriesRefusal> SeriesValues(double from, double to, double step) {
    // A single value needs no step.
    if (step == 0)
        return from == to ? std::variant<std::vector<double>, SeriesRefusal>(std::vector{from})
                          : SeriesRefusal::ZeroStep;
    // to − from overflows only for ends of opposite signs, whose quotients by the step do not.
    const double span = to - from;
    const double steps = std::isfinite(span) ? span / step : to / step - from / step;
    const double last = std::floor(steps + StepTolerance);
    if (last < 0)
        return SeriesRefusal::WrongSign;
    if (last >= static_cast<double>(MaxSeriesValues))
        return SeriesRefusal::TooMany;

    const auto count = static_cast<std::size_t>(last) + 1;
    std::vector<double> values;
    values.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        values.push_back(NthValue(from, to, step, k));
    return values;
}

std::variant<std::vector<double>, SeriesRefusal>
ReadSeriesValues(std::string_view from, std::string_view to, std::string_view step,
                 std::string_view decimalSeparator) {
    const auto f = ReadNumber(from, decimalSeparator);
    const auto t = ReadNumber(to, decimalSeparator);
    const auto s = ReadNumber(step, decimalSeparator);
    if (!f || !t || !s)
        return SeriesRefusal::Conversion;
    return SeriesValues(*f, *t, *s);
}

} // namespace quillmar
