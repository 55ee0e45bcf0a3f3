// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "RunGroup.h"
#include "Takes.h"
#include "solver/ModeCheck.h"
#include "solver/SolveRun.h"
#include "tables/Ulangs.h"

namespace quillmar {

// What a run's JSON holds beside its input and best mode.
struct TRunJsonParts {
    const TCheckAssumptions* assumptions = nullptr; // for the check and the plan
    bool check = false;
    bool plan = false;
};

// One run as one line of JSON, no line break: "input" (the numbers the run read, null when a
// field was not a number), "best" (null when nothing was accepted or the run failed), "check"
// and "plan" when asked (null when there is none), and "error", the language's text, for a
// failed run. Numbers in full precision, each the shortest text that reads back as the same
// double.
std::string RunJson(const TSolveRun& run, const TLang& lang, const TRunJsonParts& parts);

// A checked run of a set, as RunJson writes the run it is, followed by "group", the name of
// its group in the language (groups being the set's), and "note", the note typed for it.
std::string SetRunJson(const TTakes& take, const std::vector<TRunGroup>& groups, const TLang& lang,
                       const TRunJsonParts& parts);

} // namespace quillmar
