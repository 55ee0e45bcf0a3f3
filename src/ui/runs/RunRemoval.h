// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "results/ResultSet.h"

// The run list's last removal from the set, to put back while every run is where the removal
// left it: runs added after them, notes and assumptions changed leave the places as they were,
// while a file opened or a reset meanwhile would put the runs back among others than they were
// taken from.
class TRunRemoval {
public:
    enum class TUndo {
        Nothing,  // no removal to put back
        Restored, // the runs are back where they were
        TooLate,  // the set has moved its runs since: the removal is forgotten
    };

    // Takes out the runs at these places of the set.
    void Remove(quillmar::TResultSet& set, const std::vector<std::size_t>& runs);
    // Puts the last removal back, if the set's runs are where the removal left them.
    TUndo Undo(quillmar::TResultSet& set);

private:
    quillmar::TResultSet::TRemoved removed_;
    std::uint64_t removedAt_ = 0; // the set's places revision once they were taken out
};
