// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "RunGroup.h"
#include "Takes.h"
#include "solver/ModeCheck.h"

namespace quillmar {

// What a set holds and its file keeps: the runs, each with the assumptions its check and plan
// rest on, the groups they belong to, and the assumptions the next run is made under.
struct TSetContents {
    std::vector<TTakes> takes; // each one's Group indexes groups
    // groups[0] is always the group of the runs added one by one; a group may have no run.
    std::vector<TRunGroup> groups{TRunGroup{}};
    TCheckAssumptions nextAssumptions;

    bool operator==(const TSetContents&) const = default;
};

} // namespace quillmar
