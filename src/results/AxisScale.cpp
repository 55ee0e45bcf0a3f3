// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxisScale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "base/CorrectlyRounded.h"

namespace quillmar {

namespace {

constexpr double FinestStep = 0.0001;
constexpr double Largest = std::numeric_limits<double>::max();
// Far more than any axis asks for; a guard against steps lost in the rounding of huge values.
constexpr std::size_t MostTicks = 100;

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
    // Values near the limits of a double may lie further apart than the largest double.
    TSpread s{*low, *high, std::min(*high - *low, Largest)};
    if (s.span == 0.0)
        s.span = s.low == 0.0 ? 1.0 : std::fabs(s.low) / 10;
    return s;
}

// The smallest of 1, 2, 5 times a power of ten that divides `span` into at most `intervals`.
double NiceStep(double span, int intervals) {
    const double raw = std::max(span / std::max(intervals, 1), FinestStep);
    const double power = cr::PowerOfTen(cr::DecimalExponent(raw));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= raw * (1 - 1e-9))
            return std::isfinite(factor * power) ? factor * power : raw;
    return raw;
}

// Keeps range ends that overflowed on the largest double, and the values inside them when
// their span did.
void SetRange(TAxisScale& scale, const TSpread& s, double min, double max) {
    scale.min = std::min(std::max(min, -Largest), s.low);
    scale.max = std::max(std::min(max, Largest), s.high);
}

// Ticks from `first` on, `step` apart, up to the range's end; each one computed afresh, so
// that rounding does not accumulate. A step below the spacing of doubles at the values' size
// rounds some ticks onto their neighbours: those are left out.
std::vector<double> Ticks(double first, double step, double max) {
    std::vector<double> ticks;
    const double end = max + step * 1e-9;
    for (int k = 0; ticks.size() < MostTicks; ++k) {
        const double tick = first + k * step;
        if (!(tick <= end) || !std::isfinite(tick))
            break;
        if (ticks.empty() || tick > ticks.back())
            ticks.push_back(tick);
    }
    return ticks;
}

} // namespace

TAxisScale ScaleFromSmallest(const std::vector<double>& values, int intervals, double below,
                             double above) {
    const TSpread s = Spread(values);
    const double step = NiceStep(s.span, intervals);
    TAxisScale scale;
    SetRange(scale, s, s.low - s.span * below, s.low + std::max(s.span * (1 + above), step));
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
    const double centre = std::midpoint(s.low, s.high);
    const double half = s.span * (0.5 + margin);
    TAxisScale scale;
    SetRange(scale, s, centre - half, centre + half);
    scale.ticks = Ticks(std::ceil(scale.min / step) * step, step, scale.max);
    // A range cut short at the largest double may hold no multiple of the step.
    if (scale.ticks.empty())
        scale.ticks = {centre};
    return scale;
}

} // namespace quillmar
