// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ulangs.h"

#include "LangTables.h"

namespace quillmar {

// Russian is at index 0 and English at index 1, so code that keeps an index depends on this order,
// and a further language is least disruptive at the end. Each call builds all the texts anew and
// hands the caller its own vector; a caller that needs them repeatedly should keep the result, and
// references into it last only as long as that vector.
std::vector<TLang> FillLangs() {
    return {Russian(), English()};
}

} // namespace quillmar
