// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "results/ResultSet.h"
#include "tables/Ulangs.h"

class QWidget;

// The last change of the set's runs the user may take back, whichever window made it: runs
// removed, or runs given other assumptions. It is taken back while every run is where the
// change left it: runs added after, notes and assumptions changed leave the places as they
// were, while a file opened or a reset meanwhile would put it back among other runs than it
// was made to.
class TSetUndo {
public:
    enum class TUndo {
        Nothing, // no change to take back
        Undone,  // the runs are back, or rest on what they rested on, as before the change
        // The set has moved its runs since: the change, a removal or assumptions given, is
        // forgotten.
        RemovalTooLate,
        AssumptionsTooLate,
    };

    // Takes out the runs at these places of the set.
    void Remove(quillmar::TResultSet& set, const std::vector<std::size_t>& runs);
    // Makes the runs at these places rest on `assumptions`.
    void GiveAssumptions(quillmar::TResultSet& set, const std::vector<std::size_t>& runs,
                         const quillmar::TSharedAssumptions& assumptions);
    // Takes the last change back, if the set's runs are where it left them.
    TUndo Undo(quillmar::TResultSet& set);

private:
    using TNothing = std::monostate;
    std::variant<TNothing, quillmar::TResultSet::TRemoved,
                 quillmar::TResultSet::TAssumptionsReplaced>
        last_;
    std::uint64_t madeAt_ = 0; // the set's places revision once it was made
};

// Takes the set's last change back, or says in a message over parent why it can no longer.
void UndoSetChange(TSetUndo& undo, quillmar::TResultSet& set, const quillmar::TLang& lang,
                   QWidget* parent);
