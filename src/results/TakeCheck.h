// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Takes.h"
#include "solver/ModeCheck.h"
#include "solver/ProcessPlan.h"

namespace quillmar {

// A set entry's input back in the units the search works in, as its run had it.
TModeInput TakeInput(const TTakes& take);

// The check of a set entry, from its stored input and best mode, and its plan, each under the
// entry's own assumptions.
TModeCheck TakeCheck(const TTakes& take);
TProcessPlan TakePlan(const TTakes& take);

} // namespace quillmar
