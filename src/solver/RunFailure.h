// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "tables/Ulangs.h"

namespace quillmar {

// How a run of the solver can fail; each kind has its own message in the language table.
enum class RunFailureKind {
    Conversion, // a field's text is not a number
    General,    // an arithmetic fault or any other failure
    Cancelled,  // the user stopped the run: written into the log, no message box
};

// Thrown where a failure is detected and caught where a run is driven (Solve).
struct RunFailure {
    RunFailureKind kind;
};

// The message that tells the user of the failure, in the language given.
const std::string& FailureText(RunFailureKind kind, const TLang& lang);

} // namespace quillmar
