// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SetChanges.h"

#include "results/ResultSet.h"

// Forwards the set's two callbacks as Qt signals and clears both on destruction, because they
// capture this; the set must outlive it.
TSetChanges::TSetChanges(quillmar::TResultSet& set) : set_(set) {
    set_.SetListener([this](const quillmar::TSetChange& change) { emit changed(change); });
    set_.SetViewListener([this] { emit shownChanged(); });
}

TSetChanges::~TSetChanges() {
    set_.SetListener({});
    set_.SetViewListener({});
}
