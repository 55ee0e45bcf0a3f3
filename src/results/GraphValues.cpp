// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphValues.h"

#include <algorithm>
#include <cmath>

namespace quillmar {

namespace {

// Turns an index in the graph's list into a run's number, a list name and an axis title, and picks
// the quantity that varies most over a set. The enumerators are positions, Thickness 0 to Error 6,
// and must keep the order of the names GraphValueItems returns. Both switches send an index
// outside 1 to 6 to the thickness. MostVaryingValue reads its numbers through GraphValueOf and
// returns an index that the other functions accept.
enum Value { Thickness, Time, Distance, Angle, SpeedV2, SpeedV3, Error };

} // namespace

std::vector<std::string> GraphValueItems(const TLang& lang) {
    return {"Δ", "t", "h", "α", "V2", "V3", lang.GraphValues[TGraphValueText::Error]};
}

double GraphValueOf(const TTakes& take, int value) {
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
    default:
        return lang.Reports[TReport::Thickness] + ", " + lang.Units[TUnit::Mm];
    }
}

int MostVaryingValue(const std::vector<TTakes>& takes) {
    int most = Time;
    // Below any real spread, so Time is taken first even when its own spread is 0.
    double mostSpread = -1.0;
    for (const int value : {Time, Distance, Angle, SpeedV3}) {
        // An empty set leaves both infinite: size is then infinite too, each spread counts as 0
        // and Time is returned.
        double low = INFINITY, high = -INFINITY;
        for (const TTakes& take : takes) {
            low = std::min(low, GraphValueOf(take, value));
            high = std::max(high, GraphValueOf(take, value));
        }
        // Values from 90 to 110 give size 110 and a spread of (55 - 45) / 110, about 0.09.
        const double size = std::max(std::fabs(low), std::fabs(high));
        // Halved first, so that values near the limits of a double do not overflow.
        const double spread = size > 0 && std::isfinite(size) ? (high / 2 - low / 2) / size : 0.0;
        // Strict, so on equal spreads the earlier candidate stays.
        if (spread > mostSpread) {
            most = value;
            mostSpread = spread;
        }
    }
    return most;
}

} // namespace quillmar
