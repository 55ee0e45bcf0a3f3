// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "CheckOptions.h"
#include "Sweep.h"
#include "solver/LocaleFormat.h"
#include "solver/ModeInput.h"
#include "tables/Ulangs.h"

namespace quillmar::cli {

// What the command line asks for.
struct TCliOptions {
    TFieldTexts fields;
    std::string velocity;
    std::string lang{LangCodes[0]};
    std::string decimalSeparator;
    std::string report;
    std::string csv;
    std::string set;
    std::vector<std::string> open; // the set files whose runs are joined, in order
    std::string sheet;
    std::optional<TSweep> sweep;
    std::size_t jobs = 0; // one thread per core
    bool listMaterials = false;
    bool json = false;
    TCheckOptions check;
    TCheckAssumptions assumptions;

    int LangIndex() const { return LangIndexOf(lang).value_or(0); }
    TRunLines Lines() const { return {assumptions, check.Asked(), check.PlanAsked(), json}; }
    // Files are asked for that keep the assumptions.
    bool KeepsAssumptions() const { return !csv.empty() || !set.empty() || !sheet.empty(); }
    bool FilesAsked() const { return !report.empty() || KeepsAssumptions(); }
};

// Reads the command line into opt, and a --decimal-separator into locale; a typed velocity
// takes the material row's place in the fields. Nothing when the program goes on; otherwise
// the exit status once the help, the version or what is wrong with the command line has been
// printed.
std::optional<int> ReadCommandLine(int argc, char** argv, const std::vector<TMaterials>& materials,
                                   const std::vector<TLang>& langs, TCliOptions& opt,
                                   TLocaleFormat& locale);

} // namespace quillmar::cli
