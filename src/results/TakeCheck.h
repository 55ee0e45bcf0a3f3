#pragma once

#include "Takes.h"
#include "solver/ModeCheck.h"

namespace quillmar {

// The check of a set entry, from its stored input and best mode, under the assumptions given.
TModeCheck TakeCheck(const TTakes& take, const TCheckAssumptions& assumptions);

} // namespace quillmar
