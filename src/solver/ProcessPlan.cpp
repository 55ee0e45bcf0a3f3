// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessPlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Units.h"

namespace quillmar {

namespace {

// A quotient that is a whole number but for rounding (0.45 / 0.15) asks for no more.
constexpr double WholeSlack = 1e-9;

double WholeAtLeast(double quotient) {
    return std::ceil(quotient - WholeSlack * std::max(1.0, quotient));
}

} // namespace

TProcessPlan PlanProcess(const TModeInput& in, const TCheckAssumptions& a) {
    constexpr double pi = std::numbers::pi;
    TProcessPlan p;
    p.efficiency = a.efficiency;
    p.density = AssumedDensity(a, in.MaterialIndex);
    p.passLimit = a.passLimit;
    p.surfaceSpeedMin = a.surfaceSpeedMin;
    p.surfaceSpeedMax = a.surfaceSpeedMax;

    // Everything in mm and min.
    const double D = MToMm(in.D);
    const double L = MToMm(in.L);
    const double T = in.delta + a.allowance;
    if (!(D > 0 && L > 0 && T > 0 && in.V1 > 0))
        return p;
    p.thickness = T;
    p.wireRate = a.wires * pi * a.wireDiameter * a.wireDiameter / 4 * MToMm(in.V1);
    p.depositRate = p.wireRate * a.efficiency / 100;
    // mm³/min × 60 = mm³/h; / 1000 = cm³/h; × g/cm³ / 1000 = kg/h.
    p.wireRateKgH = p.wireRate * 60 / 1e6 * p.density;
    p.pitch = AssumedPitch(a);
    p.defaultPitch = !a.pitch;

    const double vMin = MToMm(a.surfaceSpeedMin);
    const double vMax = MToMm(a.surfaceSpeedMax);
    const double byLimit = WholeAtLeast(T / a.passLimit);
    const double bySpeed = WholeAtLeast(T * p.pitch * vMin / p.depositRate);
    p.passes = std::max({1.0, byLimit, bySpeed});
    const double needed = p.depositRate * p.passes / (p.pitch * T);
    p.neededSurfaceSpeed = MmToM(needed);
    p.feasible = needed <= vMax * (1 + WholeSlack);
    const double v = p.feasible ? needed : vMax;
    p.passThickness = p.depositRate / (v * p.pitch);
    if (!p.feasible)
        p.passes = WholeAtLeast(T / p.passThickness);
    p.surfaceSpeed = MmToM(v);
    p.rpm = v / (pi * D);
    p.traverseSpeed = p.pitch * p.rpm;
    p.travel = L + 2 * a.runOff;
    p.time = p.passes * p.travel / p.traverseSpeed;
    p.wire = p.wireRateKgH * p.time / 60;
    // π·L·((D/2 + T)² − (D/2)²) = π·L·T·(D + T), mm³; / 1000 = cm³; × g/cm³ / 1000 = kg.
    p.coating = pi * L * T * (D + T) / 1e6 * p.density;
    p.yield = p.coating / p.wire * 100;
    if (a.price)
        p.wireCost = p.wire * *a.price;
    if (a.hourlyCost)
        p.timeCost = p.time / 60 * *a.hourlyCost;
    if (p.wireCost || p.timeCost)
        p.cost = p.wireCost.value_or(0) + p.timeCost.value_or(0);
    // Inputs at the far ends of what a double holds give no figures to set a lathe by: an
    // infinity, a NaN that std::max passed over, a time that underflowed to nothing.
    p.overflowed =
        !AllFinite({p.wireRate, p.depositRate, p.wireRateKgH, byLimit, bySpeed, needed,
                    p.passThickness, p.passes, p.rpm, p.traverseSpeed, p.time, p.wire, p.coating,
                    p.yield, p.wireCost.value_or(0), p.timeCost.value_or(0), p.cost.value_or(0)}) ||
        !(p.time > 0);
    p.possible = !p.overflowed;
    p.feasible = p.feasible && p.possible;
    return p;
}

} // namespace quillmar
