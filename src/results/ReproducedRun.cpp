// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReproducedRun.h"

#include <cmath>
#include <utility>

namespace quillmar {

namespace {

// A tangent one unit off in its last place moves the figures by a few units of theirs; this
// is a thousand times that, and still a billionth of the last digit the log shows.
constexpr double LastBits = 0x1p-40;

bool Close(double a, double b, double scale) {
    return std::fabs(a - b) <= LastBits * std::fabs(scale);
}

} // namespace

std::optional<TTakes> ReproducedTake(TTakes stored, const TSolveRun& made) {
    if (!made.Succeeded())
        return std::nullopt;
    const TModeBest& m = made.best;
    // The error measure is 50 · |Δ − Δc|: its last bits are those of Δc.
    const bool same = stored.h == m.h && stored.alpha == m.alpha && Close(stored.V2, m.V2, m.V2) &&
                      Close(stored.V3, m.V3, m.V3) && Close(stored.t, m.t, m.t) &&
                      Close(stored.delta, m.delta, m.delta) &&
                      Close(stored.pogreshnost, m.pogreshnost, 50 * m.delta);
    if (!same)
        return std::nullopt;
    TTakes checked =
        MakeTake(made, stored.Recipe.langIndex, stored.Recipe.locale, stored.Assumptions);
    checked.V2 = stored.V2;
    checked.V3 = stored.V3;
    checked.t = stored.t;
    checked.delta = stored.delta;
    checked.pogreshnost = stored.pogreshnost;
    checked.Group = stored.Group;
    checked.Note = std::move(stored.Note);
    return checked;
}

} // namespace quillmar
