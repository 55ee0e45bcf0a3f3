// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "results/ResultSet.h"

// The run list's last removal from the set, to put back while the set has not changed since:
// a run added, a file opened or a reset meanwhile would put the runs back among others than
// they were taken from.
class TRunRemoval {
public:
    // Takes out the runs at these places of the set.
    void Remove(quillmar::TResultSet& set, const std::vector<std::size_t>& runs);
    // Puts the last removal back, if the set is as the removal left it.
    void Undo(quillmar::TResultSet& set);

private:
    quillmar::TResultSet::TRemoved removed_;
    std::uint64_t removedAt_ = 0; // the set's revision once they were taken out
};
