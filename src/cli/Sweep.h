// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "CliContext.h"
#include "results/SetContents.h"
#include "results/Takes.h"
#include "solver/ModeCheck.h"
#include "solver/SeriesRun.h"

namespace quillmar::cli {

// --sweep NAME=FROM:TO:STEP; NAME is the name of the varied field's own option.
struct TSweep {
    std::string name;
    TSeriesField field = TSeriesField::Rpm;
    std::string from, to, step;
};

// Nothing when the text is not of that form or names no field a series can vary.
std::optional<TSweep> ParseSweep(std::string_view text);

// What each run's line holds beside its best mode, or that it is a line of JSON instead.
struct TRunLines {
    TCheckAssumptions assumptions;
    bool check = false; // the check's columns
    bool plan = false;  // the plan's columns, after the check's
    bool json = false;  // the run's JSON object in place of the columns
};

// A sweep: the fields, the one varied and its values, the threads its runs go on (one per
// core when 0) and what each run's line holds.
struct TSweepJob {
    const TSweep& sweep;
    const TFieldTexts& fields;
    std::size_t jobs = 0;
    TRunLines lines;
};

// Where a sweep's lines, refusals and successful runs go.
struct TSweepOutput {
    std::vector<TTakes>& set;
    std::ostream& out;
    std::ostream& err;
};

// Runs the series, printing one line per value to out as it ends and adding every successful
// run to set: tab-separated, the value, then the best mode's α, h, computed thickness, error,
// V2, V3 and t and the columns `lines` asks for, or the value and the error text; or the run's
// JSON. A refusal goes to err. A stop request ends the series after the lines so far. The
// output is the same for any number of threads. Returns the exit status: ExitGeneral when some
// value failed, else ExitNoMode when no value accepted a mode.
int RunSweep(const TSweepJob& job, const TCliContext& context, const TSweepOutput& output);

// The lines of an opened set's runs, as a sweep prints its values but each headed by the
// run's number: the best mode's columns, then the check's and the plan's as `lines` asks; or
// each run's JSON with its group and note. Each run's check and plan rest on its own
// assumptions.
void PrintSetLines(const TSetContents& set, const TRunLines& lines, const TLang& lang,
                   std::string_view decimalSeparator, std::ostream& out);

} // namespace quillmar::cli
