// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/EnumNames.h"
#include "tables/Ulangs.h"

namespace quillmar {

// What the check and the process plan assume of the process, beside the model's own figures:
// one set for both, so that they never disagree on a value they share. Each member is reached
// through its entry of AssumptionTable, which the fields, the options, the set file and the page
// all iterate.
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

// How many assumptions there are (TAssumption, in the language table's keys, names each).
inline constexpr std::size_t AssumptionCount = EnumCount<TAssumption>();

// The values an assumption may take, both ends included.
struct TAssumptionRange {
    double min, max;
};

// Where an assumption's value is held, which also says how it is typed: a number; a number or
// an empty text, which stands for a figure of its own (ImpliedFigure); a whole number; or a
// window of two numbers typed MIN:MAX, MIN not above MAX.
using TNumberMember = double TCheckAssumptions::*;
using TOptionalMember = std::optional<double> TCheckAssumptions::*;
using TCountMember = int TCheckAssumptions::*;
struct TWindowMembers {
    double TCheckAssumptions::*min;
    double TCheckAssumptions::*max;
};
using TAssumptionMember =
    std::variant<TNumberMember, TOptionalMember, TCountMember, TWindowMembers>;

// The figure an empty text stands for, under the other assumptions and for the run's material
// row; nothing where it stands for no figure at all (no cost).
using TImpliedFigure = std::optional<double> (*)(const TCheckAssumptions& a, int materialIndex);

// Everything a front end or a file needs of one assumption. Its default is the member's own in
// TCheckAssumptions; an empty one, what `emptyMeans` says.
struct TAssumptionInfo {
    // Also the key of its label (TLang::CheckAssumptions) and of its tooltip (AssumptionTips).
    TAssumption which;
    // The command line's option (--band) and the page's field and request member.
    std::string_view key;
    // Its member in the set file; a window's are two, this name followed by Min and Max.
    std::string_view fileName;
    // The object name of its field in the scheme window.
    std::string_view fieldName;
    TAssumptionMember member;
    TAssumptionRange range;
    // Used by the plan alone (the command line's help says "for --plan").
    bool planOnly;
    // For the command line's help, in ASCII: what it is, its unit (empty for a count or a sum of
    // money) and the name of its value.
    std::string_view help;
    std::string_view unit;
    std::string_view valueName;
    // For one that may be empty, what the empty text stands for, in words and as a figure.
    std::string_view emptyMeans = {};
    TImpliedFigure implied = nullptr;
};

// Every assumption, in the order of TAssumption.
const std::array<TAssumptionInfo, AssumptionCount>& AssumptionTable();
const TAssumptionInfo& AssumptionInfo(TAssumption which);
// The entry whose key is `key`, or nothing.
const TAssumptionInfo* AssumptionByKey(std::string_view key);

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

// An assumption's value as its field shows it: empty for one that stands for a value of its
// own, MIN:MAX for the surface speed window.
std::string AssumptionText(const TCheckAssumptions& assumptions, TAssumption which,
                           std::string_view decimalSeparator);

// What to type into an assumption's field, naming it: "<label>: expects a number from 1 to 100".
std::string AssumptionError(TAssumption which, const TLang& lang,
                            std::string_view decimalSeparator);

// The density and the pitch the check and the plan work with: the assumption's, or the figure
// its empty text stands for.
double AssumedDensity(const TCheckAssumptions& a, int materialIndex);
double AssumedPitch(const TCheckAssumptions& a);

} // namespace quillmar
