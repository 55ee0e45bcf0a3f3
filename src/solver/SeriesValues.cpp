#include "SeriesValues.h"

#include <cmath>

#include "NumberText.h"

namespace quillmar {

namespace {

constexpr double StepTolerance = 1e-9;

} // namespace

std::variant<std::vector<double>, SeriesRefusal> SeriesValues(double from, double to, double step) {
    if (step == 0)
        return SeriesRefusal::ZeroStep;
    // Infinite when to − from overflows: then there are far too many values or none.
    const double last = std::floor((to - from) / step + StepTolerance);
    if (last < 0)
        return SeriesRefusal::WrongSign;
    if (last >= static_cast<double>(MaxSeriesValues))
        return SeriesRefusal::TooMany;

    const auto count = static_cast<std::size_t>(last) + 1;
    std::vector<double> values;
    values.reserve(count);
    // Each value from from and its own k, so that rounding does not add up over the series.
    for (std::size_t k = 0; k < count; ++k)
        values.push_back(from + static_cast<double>(k) * step);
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
