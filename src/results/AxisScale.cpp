#include "AxisScale.h"

#include <algorithm>
#include <cmath>

namespace quillmar {

namespace {

constexpr double FinestStep = 0.0001;

struct TSpread {
    double low = 0.0;
    double high = 0.0;
    double span = 1.0;
};

// The values' extent; a single value (or none) gets a span of a tenth of itself, or one
// about zero, so that the axis still has a length to divide.
TSpread Spread(const std::vector<double>& values) {
    if (values.empty())
        return {};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    TSpread s{*low, *high, *high - *low};
    if (s.span == 0.0)
        s.span = s.low == 0.0 ? 1.0 : std::fabs(s.low) / 10;
    return s;
}

// The smallest of 1, 2, 5 times a power of ten that divides `span` into at most `intervals`.
double NiceStep(double span, int intervals) {
    const double raw = std::max(span / std::max(intervals, 1), FinestStep);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= raw * (1 - 1e-9))
            return factor * power;
    return 10 * power;
}

// Ticks from `first` on, `step` apart, up to the range's end; each one computed afresh, so
// that rounding does not accumulate.
std::vector<double> Ticks(double first, double step, double max) {
    std::vector<double> ticks;
    const double tolerance = step * 1e-9;
    for (int k = 0; first + k * step <= max + tolerance; ++k)
        ticks.push_back(first + k * step);
    return ticks;
}

} // namespace

TAxisScale ScaleFromSmallest(const std::vector<double>& values, int intervals, double below,
                             double above) {
    const TSpread s = Spread(values);
    const double step = NiceStep(s.span, intervals);
    TAxisScale scale;
    scale.min = s.low - s.span * below;
    scale.max = s.low + std::max(s.span * (1 + above), step);
    scale.ticks = Ticks(s.low, step, scale.max);
    return scale;
}

TAxisScale ScaleAround(const std::vector<double>& values, int intervals, double margin) {
    const TSpread s = Spread(values);
    const bool whole =
        std::all_of(values.begin(), values.end(), [](double v) { return v == std::floor(v); });
    double step = NiceStep(s.span, intervals);
    if (whole)
        step = std::max(step, 1.0);
    const double centre = (s.low + s.high) / 2;
    const double half = s.span * (0.5 + margin);
    TAxisScale scale;
    scale.min = centre - half;
    scale.max = centre + half;
    scale.ticks = Ticks(std::ceil(scale.min / step) * step, step, scale.max);
    return scale;
}

} // namespace quillmar
