// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "Assumptions.h"
#include "ModeSearch.h"

namespace quillmar {

// What a mode means for the job: the real surface speed, the spot against the workpiece and
// the spray band, the traverse pitch, the passes a per-pass limit asks for, the thickness
// deviation as a share of the thickness asked for, the coating, the wire and the time when
// not every particle sticks. Every quantity is in the unit its comment names.
struct TModeCheck {
    // false: nothing below holds; the run accepted no mode, or its figures overflowed.
    bool accepted = false;
    // The mode's figures went beyond what a double holds (a length of 1e306 mm): no check.
    bool overflowed = false;

    double surfaceSpeed = 0;         // π·D·n, m/min
    double spotWidth = 0;            // d + 2·h·tan α, mm
    double length = 0;               // L, mm
    double bandWidth = 0;            // mm
    double pitch = 0;                // V3 / n, mm per revolution
    double pitchToSpot = 0;          // pitch / spotWidth
    double deltaCalc = 0;            // thickness laid per traverse, mm
    double passLimit = 0;            // mm
    double passes = 0;               // ⌈deltaCalc / passLimit⌉, at least 1
    double passVelocity = 0;         // passes · V3, m/min
    std::optional<double> deviation; // |Δc − Δ| / Δ · 100, %; nothing when Δ is not above 0
    double volume = 0;               // coating volume, cm³
    double density = 0;              // g/cm³
    double mass = 0;                 // coating mass, kg
    double efficiency = 0;           // %
    double wire = 0;                 // wire needed, kg
    double time = 0;                 // t / efficiency, min
    std::optional<double> cost;      // wire · price

    bool spotOverLength = false; // the spot is wider than the workpiece
    bool spotOverBand = false;   // wider than a typical spray band
    bool severalPasses = false;  // one traverse lays more than the pass limit
    bool deviationHigh = false;  // the thickness is more than DeviationLimit off
    bool zeroThickness = false;  // the computed thickness shows as 0 mm
};

// Where a relative deviation stops being acceptable, %.
inline constexpr double DeviationLimit = 2.0;

// Whether the search accepted the mode: a best mode keeps its InitialError otherwise.
bool ModeAccepted(const TModeBest& best);

// The width of the spray spot on the surface, d + 2·h·tan α: d and h in mm, α in degrees.
double SpotWidth(double d, double h, double alpha);

// The check of a run's best mode; `in` in the units ReadModeInput gives.
TModeCheck CheckMode(const TModeInput& in, const TModeBest& best, const TCheckAssumptions& a);

// Whether every figure is a finite number: a figure past what a double holds is no figure,
// and std::max and the comparisons pass a NaN over as if it were none.
bool AllFinite(std::initializer_list<double> figures);

// x rounded to `digits` significant digits; 0 stays 0, non-finite values stay as they are.
double RoundSignificant(double x, int digits);

} // namespace quillmar
