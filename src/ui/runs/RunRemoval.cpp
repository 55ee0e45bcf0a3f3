// SPDX-License-Identifier: GPL-3.0-or-later
#include "runs/RunRemoval.h"

// One change each way: every follower of the set shows it again once, however many runs.
void TRunRemoval::Remove(quillmar::TResultSet& set, const std::vector<std::size_t>& runs) {
    removed_ = set.Remove(runs);
    removedAt_ = set.PlacesRevision();
}

TRunRemoval::TUndo TRunRemoval::Undo(quillmar::TResultSet& set) {
    if (removed_.takes.empty())
        return TUndo::Nothing;
    if (set.PlacesRevision() != removedAt_) {
        removed_ = {};
        return TUndo::TooLate;
    }
    set.Restore(std::exchange(removed_, {}));
    return TUndo::Restored;
}
