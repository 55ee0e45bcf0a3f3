// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CliContext.h"
#include "CliOptions.h"

// The program's paths once the command line is read, each returning the exit status.
namespace quillmar::cli {

// Reads and checks the set file --open names, prints the lines --check and --plan ask for and
// writes the set to the files asked for.
int OpenSet(const TCliOptions& opt, const TCliContext& context);

// Runs the series --sweep asks for, a line per value, and writes its runs to the files asked
// for as one group.
int SweepSeries(const TCliOptions& opt, const TCliContext& context);

// One run: prints its log or its JSON, then the check and the plan asked for, and writes it to
// the files asked for.
int SolveOnce(const TCliOptions& opt, const TCliContext& context);

} // namespace quillmar::cli
