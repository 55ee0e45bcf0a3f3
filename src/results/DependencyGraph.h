#pragma once

#include <string>
#include <vector>

#include "results/GroupedNumber.h"
#include "results/Takes.h"
#include "tables/Ulangs.h"

namespace quillmar {

// The dependency box's items, in order: thickness against the run's number, V1, V2, V3, h,
// n and alpha.
inline constexpr int DependencyCount = 7;

std::vector<std::string> DependencyItems(const TLang& lang);

// Which colour a point is drawn in; the last two are the system's own colours, which only
// the window knows.
enum class TPointColour { Fuchsia, Green, Blue, MenuHighlight, HotTrack };

// What the mark beside a point shows.
enum class TMarkStyle { Value, LabelAndValue };

struct TGraphPoint {
    double x = 0.0;
    double y = 0.0;    // the run's computed thickness
    std::string label; // "№" + the run's number + ":"
    TPointColour colour = TPointColour::Fuchsia;
    std::string mark; // the text of its mark, in the mark style
};

struct TGraphTick {
    double value = 0.0;
    std::string text;
};

struct TGraphAxis {
    std::string title;
    double min = 0.0;
    double max = 1.0;
    std::vector<TGraphTick> ticks;
};

struct TDependencyGraph {
    std::string title;
    TGraphAxis left;
    TGraphAxis bottom;
    TMarkStyle markStyle = TMarkStyle::LabelAndValue;
    std::vector<TGraphPoint> points; // ascending x; runs of equal x keep their order in the set
};

// What the graph window shows for the set against the dependency box's item (-1 when none
// is selected, which plots nothing), with its texts in `lang` and its numbers written with
// the locale's separators.
TDependencyGraph BuildDependencyGraph(const std::vector<TTakes>& takes, int item, const TLang& lang,
                                      const TNumberSeparators& separators);

} // namespace quillmar
