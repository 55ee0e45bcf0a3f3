// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/RunShown.h"
#include "app/SetChanges.h"
#include "app/SetUndo.h"
#include "results/ResultSet.h"
#include "tables/UMaterials.h"
#include "tables/Ulangs.h"

// The program-wide values every window reads: owned by start-up, alive until the program
// ends. The tables are filled once, here; the set is changed only through its own operations,
// which every window and the autosave follow through SetChanges; the run shown only through
// Run's, which the windows follow through its signal.
struct TAppState {
    TAppState();

    std::vector<quillmar::TLang> Langs;
    int LangIndex = 0;
    std::vector<quillmar::TMaterials> Materials;
    quillmar::TResultSet Set;
    TSetChanges SetChanges{Set};
    TRunShown Run{Set, SetChanges};
    // The last removal or change of assumptions of the set's runs, to take back.
    TSetUndo Undo;
    // The set as it stood when the user chose, closing, not to keep its unsaved runs: the
    // autosave need not keep them either.
    std::optional<std::uint64_t> DiscardedRevision;

    const quillmar::TLang& Lang() const { return Langs.at(static_cast<std::size_t>(LangIndex)); }
};
