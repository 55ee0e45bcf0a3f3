// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "ModeSearch.h"

namespace quillmar {

// What the check and the process plan assume of the process, beside the model's own figures:
// one set for both, so that they never disagree on a value they share.
struct TCheckAssumptions {
    double bandWidth = 50.0;  // typical arc-spray band width, mm
    double passLimit = 0.15;  // thickness laid per pass, at most, mm (metallic coatings)
    double efficiency = 70.0; // deposition efficiency: share of the wire that sticks, %
    // g/cm³; nothing: the handbook figure of the run's wire (WireDensity).
    std::optional<double> density;
    std::optional<double> price; // per kg of wire; nothing: no cost is shown
    // The plan's own.
    double wireDiameter = 1.6; // mm
    int wires = 2;             // wires the gun feeds at once: an arc gun feeds two
    // Traverse per revolution, mm; nothing: a quarter of the band, so a point is sprayed
    // four times in one traverse.
    std::optional<double> pitch;
    double surfaceSpeedMin = 15;      // the window the surface speed is chosen in, m/min
    double surfaceSpeedMax = 60;      // m/min
    double runOff = 25;               // travel past each end of the workpiece, mm
    double allowance = 0;             // machining allowance per side, laid on the coating, mm
    std::optional<double> hourlyCost; // per hour of spraying; nothing: no time cost

    bool operator==(const TCheckAssumptions&) const = default;
};

enum class TAssumption {
    Band,
    PassLimit,
    Efficiency,
    Density,
    Price,
    WireDiameter,
    Wires,
    Pitch,
    SurfaceSpeed, // the window, typed as MIN:MAX
    RunOff,
    Allowance,
    HourlyCost,
};
inline constexpr std::size_t AssumptionCount = 12;

// The values an assumption may take, both ends included.
struct TAssumptionRange {
    double min, max;
};
TAssumptionRange AssumptionRange(TAssumption which);

// Whether an empty text stands for a value of its own (the wire's density, a quarter of the
// band, no cost) rather than being bad.
bool AssumptionMayBeEmpty(TAssumption which);

// Reads an assumption's text like every field (either decimal separator); the surface speed
// window is two such numbers, MIN:MAX, MIN not above MAX, and the wires a whole number. An
// empty text clears an assumption that may be empty. Returns false and leaves `into` as it
// was for a text that is not a number in range.
bool ReadAssumption(TCheckAssumptions& into, TAssumption which, std::string_view text,
                    std::string_view decimalSeparator);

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
