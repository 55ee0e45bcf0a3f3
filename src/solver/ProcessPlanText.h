// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ProcessPlan.h"
#include "tables/Ulangs.h"

namespace quillmar {

// The plan rests on rules of thumb: four significant digits say more than they hold, but set a
// lathe. What shows a plan's figure elsewhere rounds it alike.
inline constexpr int PlanDigits = 4;

// One line of the plan: its key and its value with units; a warning row holds a figure the
// process cannot keep to (a pass thicker than the limit).
struct TPlanRow {
    std::string key, value;
    bool warning = false;
};

// What the plan says before its rows, in one paragraph: that there is no plan and why, or that
// the surface speed window cannot hold it and what would bring it back; empty otherwise.
std::string PlanNotice(const TProcessPlan& plan, const TLang& lang,
                       std::string_view decimalSeparator);

// The plan as the window and the command line show it, in the language given, its figures
// rounded to four significant digits; none without a plan.
std::vector<TPlanRow> PlanRows(const TProcessPlan& plan, const TLang& lang,
                               std::string_view decimalSeparator);

// The plan's table columns: passes, rotation speed, surface speed, traverse speed, time, wire
// and 1 or 0 for feasible, unrounded in the log's number format; empty texts without a plan.
std::vector<std::string> PlanColumnTexts(const TProcessPlan& plan,
                                         std::string_view decimalSeparator);

} // namespace quillmar
