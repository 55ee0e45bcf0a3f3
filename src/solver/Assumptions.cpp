// SPDX-License-Identifier: GPL-3.0-or-later
#include "Assumptions.h"

#include <cmath>

#include "NumberText.h"
#include "base/Overloaded.h"
#include "tables/WireDensity.h"

namespace quillmar {

namespace {

using A = TCheckAssumptions;

// Money has no upper bound of its own; this one keeps a typed figure a number.
constexpr TAssumptionRange MoneyRange{0, 1e12};

// Describes the check and plan assumptions in one table, and reads, prints and explains them from
// it. The kind of member pointer in an entry decides how its text is handled: a plain number, a
// number that may be empty, a whole number or a min:max window. ReadAssumption stores a typed text
// through that pointer, AssumptionText writes it back in the same form, and AssumptionError words
// the message from the same range. Where an optional figure is empty, AssumedDensity and
// AssumedPitch supply the one to calculate with.
std::optional<double> ImpliedDensity(const A& a, int material) {
    return AssumedDensity(a, material);
}
// The material has no bearing on the pitch; the parameter is there so that both functions fit the
// table's implied field.
std::optional<double> ImpliedPitch(const A& a, int) {
    return AssumedPitch(a);
}
// No figure: no cost of its kind is shown.
std::optional<double> ImpliedNone(const A&, int) {
    return std::nullopt;
}

// Entries are looked up by the number of their assumption, so their order matters. Those that
// leave out implied have it null, which InOrder relies on to tell them from the ones that may be
// empty.
constexpr std::array<TAssumptionInfo, AssumptionCount> Table{{
    {.which = TAssumption::Band,
     .key = "band",
     .fileName = "bandWidth",
     .fieldName = "CheckBand",
     .member = &A::bandWidth,
     .range = {1, 1000},
     .planOnly = false,
     .help = "Typical spray band width",
     .unit = "mm",
     .valueName = "NUMBER"},
    {.which = TAssumption::PassLimit,
     .key = "pass-limit",
     .fileName = "passLimit",
     .fieldName = "CheckPassLimit",
     .member = &A::passLimit,
     .range = {0.001, 10},
     .planOnly = false,
     .help = "Thickness per pass limit",
     .unit = "mm",
     .valueName = "NUMBER"},
    {.which = TAssumption::Efficiency,
     .key = "efficiency",
     .fileName = "efficiency",
     .fieldName = "CheckEfficiency",
     .member = &A::efficiency,
     .range = {1, 100},
     .planOnly = false,
     .help = "Deposition efficiency",
     .unit = "%",
     .valueName = "NUMBER"},
    {.which = TAssumption::Density,
     .key = "density",
     .fileName = "density",
     .fieldName = "CheckDensity",
     .member = &A::density,
     .range = {0.5, 25},
     .planOnly = false,
     .help = "Wire density",
     .unit = "g/cm3",
     .valueName = "NUMBER",
     .emptyMeans = "the material's",
     .implied = ImpliedDensity},
    {.which = TAssumption::Price,
     .key = "price",
     .fileName = "price",
     .fieldName = "CheckPrice",
     .member = &A::price,
     .range = MoneyRange,
     .planOnly = false,
     .help = "Wire price per kg",
     .unit = "",
     .valueName = "PRICE",
     .emptyMeans = "no wire cost",
     .implied = ImpliedNone},
    {.which = TAssumption::WireDiameter,
     .key = "wire-diameter",
     .fileName = "wireDiameter",
     .fieldName = "PlanWireDiameter",
     .member = &A::wireDiameter,
     .range = {0.5, 6},
     .planOnly = true,
     .help = "Wire diameter",
     .unit = "mm",
     .valueName = "NUMBER"},
    {.which = TAssumption::Wires,
     .key = "wires",
     .fileName = "wires",
     .fieldName = "PlanWires",
     .member = &A::wires,
     .range = {1, 4},
     .planOnly = true,
     .help = "Wires the gun feeds",
     .unit = "",
     .valueName = "COUNT"},
    {.which = TAssumption::Pitch,
     .key = "pitch",
     .fileName = "pitch",
     .fieldName = "PlanPitch",
     .member = &A::pitch,
     .range = {0.1, 1000},
     .planOnly = true,
     .help = "Traverse per revolution",
     .unit = "mm",
     .valueName = "NUMBER",
     .emptyMeans = "the band / 4",
     .implied = ImpliedPitch},
    {.which = TAssumption::SurfaceSpeed,
     .key = "surface-speed",
     .fileName = "surfaceSpeed",
     .fieldName = "PlanSurfaceSpeed",
     .member = TWindowMembers{&A::surfaceSpeedMin, &A::surfaceSpeedMax},
     .range = {1, 1000},
     .planOnly = true,
     .help = "Surface speed window",
     .unit = "m/min",
     .valueName = "MIN:MAX"},
    {.which = TAssumption::RunOff,
     .key = "run-off",
     .fileName = "runOff",
     .fieldName = "PlanRunOff",
     .member = &A::runOff,
     .range = {0, 1000},
     .planOnly = true,
     .help = "Run-off past each end",
     .unit = "mm",
     .valueName = "NUMBER"},
    {.which = TAssumption::Allowance,
     .key = "allowance",
     .fileName = "allowance",
     .fieldName = "PlanAllowance",
     .member = &A::allowance,
     .range = {0, 10},
     .planOnly = true,
     .help = "Machining allowance per side",
     .unit = "mm",
     .valueName = "NUMBER"},
    {.which = TAssumption::HourlyCost,
     .key = "hourly-cost",
     .fileName = "hourlyCost",
     .fieldName = "PlanHourlyCost",
     .member = &A::hourlyCost,
     .range = MoneyRange,
     .planOnly = true,
     .help = "Cost per hour of spraying",
     .unit = "",
     .valueName = "COST",
     .emptyMeans = "no time cost",
     .implied = ImpliedNone},
}};

// Runs while compiling, so a misplaced entry stops the build instead of sending a figure to the
// wrong member. With Band and PassLimit swapped, for instance, index 0 would hold the value 1 and
// the result would be false.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (static_cast<std::size_t>(Table[i].which) != i ||
            std::holds_alternative<TOptionalMember>(Table[i].member) !=
                (Table[i].implied != nullptr))
            return false;
    return true;
}
// Each entry at its assumption's place, and an implied figure exactly for those that may be
// empty.
static_assert(InOrder());

std::optional<double> ReadInRange(std::string_view text, TAssumptionRange range,
                                  std::string_view decimalSeparator) {
    const auto value = ReadNumber(text, decimalSeparator);
    // Both ends of the range are accepted: for the efficiency 1 and 100 pass and 100.5 does not.
    // The test is a negated "inside" rather than an "outside" because NaN makes every comparison
    // false, and this way it is refused as well.
    if (!value || !(*value >= range.min && *value <= range.max))
        return std::nullopt;
    return value;
}

} // namespace

const std::array<TAssumptionInfo, AssumptionCount>& AssumptionTable() {
    return Table;
}

// The cast is a valid index only for a real assumption; nothing is checked here. That the entry
// found is the right one rests on InOrder.
const TAssumptionInfo& AssumptionInfo(TAssumption which) {
    return Table[static_cast<std::size_t>(which)];
}

// The key has to match exactly, including case. An unknown one gives null, so test the result
// before using it.
const TAssumptionInfo* AssumptionByKey(std::string_view key) {
    for (const TAssumptionInfo& info : Table)
        if (info.key == key)
            return &info;
    return nullptr;
}

TAssumptionRange AssumptionRange(TAssumption which) {
    return AssumptionInfo(which).range;
}

// Taken from the member's type rather than from a flag, so it cannot disagree with how
// ReadAssumption treats an empty text.
bool AssumptionMayBeEmpty(TAssumption which) {
    return std::holds_alternative<TOptionalMember>(AssumptionInfo(which).member);
}

// Returns whether the text was taken. Each branch stores only after its checks have passed, so a
// refused text leaves the assumptions as they were.
bool ReadAssumption(TCheckAssumptions& into, TAssumption which, std::string_view text,
                    std::string_view decimalSeparator) {
    const TAssumptionInfo& info = AssumptionInfo(which);
    const auto read = [&](std::string_view part) {
        return ReadInRange(part, info.range, decimalSeparator);
    };
    return std::visit(TOverloaded{
                          [&](TNumberMember member) {
                              const auto value = read(text);
                              if (value)
                                  into.*member = *value;
                              return value.has_value();
                          },
                          [&](TOptionalMember member) {
                              // Has to come before the number is read, because an empty text is a
                              // valid answer here: it clears the figure, and the implied one
                              // applies again. Only spaces count as empty.
                              if (text.find_first_not_of(' ') == std::string_view::npos) {
                                  (into.*member).reset();
                                  return true;
                              }
                              const auto value = read(text);
                              if (value)
                                  into.*member = *value;
                              return value.has_value();
                          },
                          [&](TCountMember member) {
                              const auto value = read(text);
                              // A count must be whole: 2.5 differs from its floor 2 and is
                              // refused, while 2 passes. The range was checked first, which keeps
                              // the cast to int within bounds.
                              if (!value || *value != std::floor(*value))
                                  return false;
                              into.*member = static_cast<int>(*value);
                              return true;
                          },
                          [&](TWindowMembers members) {
                              // The first colon splits the text, so "10:20" is read as 10 and 20;
                              // a second colon would stay in the part for the maximum.
                              const std::size_t colon = text.find(':');
                              if (colon == std::string_view::npos)
                                  return false;
                              const auto min = read(text.substr(0, colon));
                              const auto max = read(text.substr(colon + 1));
                              // Each end must lie in the range by itself, and equal ends make a
                              // valid window. Both are known to be good before either is stored,
                              // so a window is never half changed.
                              if (!min || !max || *min > *max)
                                  return false;
                              into.*members.min = *min;
                              into.*members.max = *max;
                              return true;
                          },
                      },
                      info.member);
}

// The counterpart of ReadAssumption: an unset optional figure becomes an empty text, which is read
// back as unset, and a window is joined with the colon it is split at.
std::string AssumptionText(const TCheckAssumptions& a, TAssumption which, std::string_view sep) {
    return std::visit(TOverloaded{
                          [&](TNumberMember member) { return Fmt(a.*member, sep); },
                          [&](TOptionalMember member) {
                              return a.*member ? Fmt(*(a.*member), sep) : std::string{};
                          },
                          [&](TCountMember member) { return std::to_string(a.*member); },
                          [&](TWindowMembers members) {
                              return Fmt(a.*members.min, sep) + ":" + Fmt(a.*members.max, sep);
                          },
                      },
                      AssumptionInfo(which).member);
}

// The limits come from the table entry that ReadAssumption checks against, so the message follows
// a changed range by itself. For SurfaceSpeed it names 1 and 1000 and adds that the minimum may
// not exceed the maximum.
std::string AssumptionError(TAssumption which, const TLang& lang, std::string_view sep) {
    const TAssumptionInfo& info = AssumptionInfo(which);
    const bool window = std::holds_alternative<TWindowMembers>(info.member);
    const std::string& expects = std::holds_alternative<TCountMember>(info.member)
                                     ? lang.Plan[TPlanText::WholeNumberFrom]
                                 : window ? lang.Plan[TPlanText::MinMaxFrom]
                                          : lang.ModeCheck[TModeCheckText::NumberFrom];
    std::string text = lang.CheckAssumptions[which] + ": " + expects + " " +
                       Fmt(info.range.min, sep) + " " + lang.ModeCheck[TModeCheckText::NumberTo] +
                       " " + Fmt(info.range.max, sep);
    if (window)
        text += ", " + lang.Plan[TPlanText::MinNotAboveMax];
    // A member is of one kind only, so a message never gets both this ending and the one for
    // windows.
    if (AssumptionMayBeEmpty(which))
        text += " " + lang.ModeCheck[TModeCheckText::OrEmpty];
    return text;
}

// A typed density wins over the material's. The argument of value_or is worked out first in any
// case, so WireDensity is called with the index even when its result goes unused.
double AssumedDensity(const TCheckAssumptions& a, int materialIndex) {
    return a.density.value_or(WireDensity(materialIndex));
}

// With no pitch given, a band of 20 mm means 5 mm per revolution. Bands from 1 to 1000 mm give
// 0.25 to 250 mm, which stays inside the range a typed pitch must keep to.
double AssumedPitch(const TCheckAssumptions& a) {
    return a.pitch.value_or(a.bandWidth / 4);
}

} // namespace quillmar
