// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "Takes.h"

namespace quillmar {

// The set entry a run made again from stored's recipe becomes, or nothing when the run does
// not reproduce stored. It reproduces when it chose the same mode, h and α to the bit, and its
// other figures differ from stored's at most in their last bits, as a build on another maths
// library may have rounded them; the entry keeps stored's figures, its group and its note, so
// that what is written from it is what the file held.
std::optional<TTakes> ReproducedTake(TTakes stored, const TSolveRun& made);

} // namespace quillmar
