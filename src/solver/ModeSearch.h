// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "ModeInput.h"
#include "RunControl.h"

namespace quillmar {

// The search accepts a combination whose error measure is at most this, percent.
inline constexpr double AcceptanceLimit = 2.0;
// The error a best combination starts from, above any that is accepted: a run that accepted
// nothing keeps it.
inline constexpr double InitialError = 100.0;

// One accepted combination of distance and angle.
struct TModeCandidate {
    double alpha = 0.0;       // degrees
    double h = 0.0;           // mm
    double deltaCalc = 0.0;   // computed thickness, mm
    double pogreshnost = 0.0; // error measure, percent
};

// The best combination of a run; InitialError and zeros when nothing was accepted.
struct TModeBest {
    double pogreshnost = InitialError;
    double alpha = 0.0;
    double h = 0.0;
    double delta = 0.0; // computed thickness, mm
    double V2 = 0.0;
    double V3 = 0.0;
    double t = 0.0;
};

// What the formulas give at one distance and angle.
struct TModeFormulas {
    double V2, V3, t, deltaCalc, pogreshnost;
};

// The eight formulas, in their written order and grouping; an arithmetic fault throws
// RunFailure{General}.
TModeFormulas EvaluateMode(const TModeInput& in, double h, double alpha);

using CandidateSink = std::function<void(const TModeCandidate&)>;

// Walks distances down from hTo in steps of 0.5 and, for each, angles up from alphaFrom in
// steps of 1 until the first combination whose error measure, |Δ − Δc| / 2 · 100 with both
// thicknesses in mm, is at most AcceptanceLimit; hands each accepted combination to
// onCandidate as it is found. An arithmetic fault (division by zero, invalid operation,
// overflow) or a range end too large to step away from throws RunFailure{General}; a stop
// request throws RunFailure{Cancelled} between distances. What it finds, hands on and throws
// is what evaluating every angle in turn gives, to the bit, though angles it can prove rejected
// and free of faults are not evaluated: about three per distance are.
TModeBest SearchMode(const TModeInput& in, const CandidateSink& onCandidate = {},
                     const TRunControl& control = {});

} // namespace quillmar
