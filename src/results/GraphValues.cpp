// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphValues.h"

#include <algorithm>
#include <cmath>

#include "results/TakeCheck.h"
#include "solver/ProcessPlan.h"

namespace quillmar {

namespace {

// These are the numbers passed around as `value`. Their order must match the list in
// GraphValueItems, and their count GraphValueCount. The enum is unscoped so that its names compare
// directly with an int.
enum Value {
    Thickness,
    Time,
    Distance,
    Angle,
    SpeedV2,
    SpeedV3,
    Error,
    Spot,
    Passes,
    Wire,
    PlanRpm,
    PlanTime,
    Cost
};

// The quantities the model's search gives, which every run has.
double ModelValue(const TTakes& take, int value) {
    switch (value) {
    case Time:
        return take.t;
    case Distance:
        return take.h;
    case Angle:
        return take.alpha;
    case SpeedV2:
        return take.V2;
    case SpeedV3:
        return take.V3;
    case Error:
        return take.pogreshnost;
    default:
        return take.delta;
    }
}

} // namespace

// The position in this list is the quantity's number, so a new entry needs the same place in the
// Value enum.
std::vector<std::string> GraphValueItems(const TLang& lang) {
    using T = TGraphValueText;
    const auto& g = lang.GraphValues;
    return {"Δ",          "t",        "h",           "α",
            "V2",         "V3",       g[T::Error],   g[T::SpotWidth],
            g[T::Passes], g[T::Wire], g[T::PlanRpm], g[T::PlanTime],
            g[T::Cost]};
}

// The check or the plan is worked out from the run on each call, and only when the quantity asked
// for comes from it.
std::optional<double> GraphValueOf(const TTakes& take, int value) {
    if (value == Spot || value == Passes || value == Wire) {
        const TModeCheck check = TakeCheck(take);
        if (!check.accepted)
            return std::nullopt;
        return value == Spot ? check.spotWidth : value == Passes ? check.passes : check.wire;
    }
    if (value == PlanRpm || value == PlanTime || value == Cost) {
        const TProcessPlan plan = TakePlan(take);
        if (!plan.possible)
            return std::nullopt;
        // Speed and time are wrapped so that all branches have the type of the cost, which can be
        // empty even when the plan is possible.
        return value == PlanRpm    ? std::optional(plan.rpm)
               : value == PlanTime ? std::optional(plan.time)
                                   : plan.cost;
    }
    return ModelValue(take, value);
}

// An unknown number gets the thickness title, matching the value that ModelValue gives for it.
std::string GraphValueTitle(const TLang& lang, int value) {
    switch (value) {
    case Time:
        return lang.Reports[TReport::Time] + " t, " + lang.Units[TUnit::Min];
    case Distance:
        return lang.GroupCaptions[TGroupCaption::Distance] + ", " + lang.Units[TUnit::Mm];
    case Angle:
        return lang.Reports[TReport::SprayAngle] + lang.Units[TUnit::Degree];
    case SpeedV2:
        return lang.Reports[TReport::Velocity] + " V2, " + lang.Units[TUnit::Mpm];
    case SpeedV3:
        return lang.Reports[TReport::Velocity] + " V3, " + lang.Units[TUnit::Mpm];
    case Error:
        return lang.Reports[TReport::Error] + ", %";
    case Spot:
        return lang.CheckColumns[TCheckColumn::SpotWidth];
    case Passes:
        return lang.CheckColumns[TCheckColumn::Passes];
    case Wire:
        return lang.CheckColumns[TCheckColumn::Wire];
    case PlanRpm:
        return lang.PlanColumns[TPlanColumn::Rpm];
    case PlanTime:
        return lang.PlanColumns[TPlanColumn::Time];
    case Cost:
        return lang.Plan[TPlanText::CostKey];
    default:
        return lang.Reports[TReport::Thickness] + ", " + lang.Units[TUnit::Mm];
    }
}

// Compares the range of each quantity with its largest magnitude. If t runs from 2 to 4, its
// spread is (2 - 1) / 4 = 0.25; if h runs from 100 to 110, it is (55 - 50) / 110, about 0.045, so
// t wins. Halving affects all quantities alike and leaves their ranking unchanged.
int MostVaryingValue(const std::vector<TTakes>& takes, std::optional<std::size_t> group) {
    int most = Time;
    double mostSpread = -1.0;
    for (const int value : {Time, Distance, Angle, SpeedV3}) {
        // With no runs to look at, the limits stay infinite, the size is not finite and every
        // spread becomes 0, which gives t.
        double low = INFINITY, high = -INFINITY;
        for (const TTakes& take : takes) {
            if (group && take.Group != *group)
                continue;
            low = std::min(low, ModelValue(take, value));
            high = std::max(high, ModelValue(take, value));
        }
        // The larger magnitude serves as the size, so values of either sign work. If all values
        // are 0 the size is 0 too, and the test below avoids dividing by it.
        const double size = std::max(std::fabs(low), std::fabs(high));
        // Halved first, so that values near the limits of a double do not overflow.
        const double spread = size > 0 && std::isfinite(size) ? (high / 2 - low / 2) / size : 0.0;
        // The strict comparison keeps the earlier quantity on a tie, so the order of the list in
        // the loop matters. Starting from -1 lets t be taken even with a spread of 0.
        if (spread > mostSpread) {
            most = value;
            mostSpread = spread;
        }
    }
    return most;
}

} // namespace quillmar
