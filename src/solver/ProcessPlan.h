// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "ModeCheck.h"
#include "ModeInput.h"

namespace quillmar {

// What to set on the lathe and the gun to lay the required thickness, from the wire feed and
// the assumptions alone, beside the model: the rotation follows from the surface speed that
// lays the coating in a whole number of passes, the traverse from the band. Every quantity is
// in the unit its comment names, unrounded.
struct TProcessPlan {
    // false: D, L, the thickness or V1 leaves nothing to plan, or the figures overflowed; and
    // nothing below holds.
    bool possible = false;
    // A figure went beyond what a double holds (a wire feed of 1e-300 m/min asks for more
    // passes than a double counts): no plan.
    bool overflowed = false;
    // false: even the top of the surface speed window lays more than the thickness in the
    // passes the limit asks for; the plan then runs at the top and lays thicker passes.
    bool feasible = false;

    double wireRate = 0;     // Q_w = k·π·d_w²/4·V1, mm³/min
    double depositRate = 0;  // Q_c = Q_w·DE, mm³/min
    double wireRateKgH = 0;  // Q_w at the wire's density, kg/h
    double thickness = 0;    // T = Δ + a, mm
    double passes = 0;       // N
    double surfaceSpeed = 0; // v, m/min
    // The surface speed that would lay T in the passes the limit asks for, m/min; above the
    // window's top when the plan is not feasible.
    double neededSurfaceSpeed = 0;
    double rpm = 0;            // n = v / (π·D)
    double pitch = 0;          // p, mm per revolution
    bool defaultPitch = false; // p is a quarter of the band, no value of its own
    double passThickness = 0;  // t = Q_c / (v·p), mm
    double traverseSpeed = 0;  // v_t = p·n, mm/min
    double travel = 0;         // L + 2e, mm per pass
    double time = 0;           // N·(L + 2e) / v_t, min
    double wire = 0;           // kg
    double coating = 0;        // coating on the part, π·L·T·(D + T) at the density, kg
    double yield = 0;          // coating / wire, %
    // wire × price + time × hourly cost, of the parts whose figure is given.
    std::optional<double> wireCost, timeCost, cost;

    // The assumptions the figures rest on, for their texts.
    double efficiency = 0;                           // %
    double density = 0;                              // g/cm³
    double passLimit = 0;                            // mm
    double surfaceSpeedMin = 0, surfaceSpeedMax = 0; // m/min
};

// The plan for a run's input (in the units ReadModeInput gives); it needs only D, L, the
// required thickness, V1 and the wire's density, so it exists whatever the search found.
TProcessPlan PlanProcess(const TModeInput& in, const TCheckAssumptions& a);

} // namespace quillmar
