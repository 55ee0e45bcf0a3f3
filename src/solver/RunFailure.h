#pragma once

namespace quillmar {

// How a run of the solver can fail; each kind has its own message in the language table.
enum class RunFailureKind {
    Conversion = 0, // a field's text is not a number: Errors[0]
    General = 1,    // an arithmetic fault or any other failure: Errors[1]
    Cancelled = 2,  // the user stopped the run: Progress[0], written into the log, no message
};

// Thrown where a failure is detected and caught where a run is driven (Solve).
struct RunFailure {
    RunFailureKind kind;
};

} // namespace quillmar
