// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeCheck.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "NumberText.h"
#include "Units.h"
#include "base/CorrectlyRounded.h"

namespace quillmar {

namespace {

// A quotient that is a whole number but for rounding does not ask for one more pass.
constexpr double PassSlack = 1e-9;
// Likewise a deviation at the limit but for rounding (0.51 against 0.5) is within the limit.
constexpr double DeviationSlack = 1e-9;

} // namespace

bool ModeAccepted(const TModeBest& best) {
    // The search accepts nothing above the limit, so a best mode above it is the reset one.
    return best.pogreshnost <= AcceptanceLimit;
}

double SpotWidth(double d, double h, double alpha) {
    return d + 2 * h * cr::Tan(DegToRad(alpha));
}

TModeCheck CheckMode(const TModeInput& in, const TModeBest& best, const TCheckAssumptions& a) {
    TModeCheck c;
    c.accepted = ModeAccepted(best);
    if (!c.accepted)
        return c;
    constexpr double pi = std::numbers::pi;
    const double rpm = RpsToRpm(in.n);
    c.surfaceSpeed = pi * in.D * rpm;
    c.spotWidth = SpotWidth(MToMm(in.d), best.h, best.alpha);
    c.length = MToMm(in.L);
    c.bandWidth = a.bandWidth;
    // The model labels V3 in m/min.
    c.pitch = MToMm(best.V3) / rpm;
    c.pitchToSpot = c.pitch / c.spotWidth;
    c.deltaCalc = best.delta;
    c.passLimit = a.passLimit;
    const double perLimit = best.delta / a.passLimit;
    c.passes = std::max(1.0, std::ceil(perLimit - PassSlack));
    c.passVelocity = c.passes * best.V3;
    if (in.delta > 0)
        c.deviation = std::abs(best.delta - in.delta) / in.delta * 100;
    // (r + t)² − r² = t·(2r + t), without the cancellation of the difference.
    const double thicknessM = MmToM(best.delta);
    c.volume = pi * in.L * thicknessM * (in.D + thicknessM) * 1e6;
    c.density = AssumedDensity(a, in.MaterialIndex);
    c.mass = c.volume * c.density / 1000;
    c.efficiency = a.efficiency;
    c.wire = c.mass / (a.efficiency / 100);
    c.time = best.t / (a.efficiency / 100);
    if (a.price)
        c.cost = c.wire * *a.price;

    if (!AllFinite({c.surfaceSpeed, c.spotWidth, c.length, c.pitch, c.pitchToSpot, perLimit,
                    c.passVelocity, c.deviation.value_or(0), c.volume, c.mass, c.wire, c.time,
                    c.cost.value_or(0)})) {
        TModeCheck none;
        none.overflowed = true;
        return none;
    }
    c.spotOverLength = c.spotWidth > c.length;
    c.spotOverBand = c.spotWidth > a.bandWidth;
    c.severalPasses = c.passes > 1;
    c.deviationHigh = c.deviation && *c.deviation > DeviationLimit + DeviationSlack;
    c.zeroThickness = Round4(best.delta) == 0;
    return c;
}

bool AllFinite(std::initializer_list<double> figures) {
    return std::all_of(figures.begin(), figures.end(), [](double x) { return std::isfinite(x); });
}

double RoundSignificant(double x, int digits) {
    if (x == 0 || !std::isfinite(x))
        return x;
    const int shift = digits - 1 - cr::DecimalExponent(x);
    // Beyond this the scale is no longer a double; such a value has no digits to lose.
    if (shift > 300)
        return x;
    // Scaling by a power of ten that is exact keeps 31.4 from becoming 31.400000000000002.
    if (shift >= 0) {
        const double scale = cr::PowerOfTen(shift);
        return std::round(x * scale) / scale;
    }
    const double scale = cr::PowerOfTen(-shift);
    return std::round(x / scale) * scale;
}

} // namespace quillmar
