// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SharedAssumptions.h"
#include "solver/RunRecipe.h"

namespace quillmar {

// One run kept in the set: its recipe and its best mode. Its log is not kept but made again
// from the recipe when it is shown or written.
struct TTakes {
    double V1 = 0.0;
    double V2 = 0.0;
    double V3 = 0.0;
    double n = 0.0; // rpm
    double t = 0.0;
    double alpha = 0.0;
    double h = 0.0;
    double delta = 0.0; // computed thickness, mm
    double pogreshnost = 0.0;
    TRunRecipe Recipe;
    // The rest of the run's input, as figures: the set's table, the graph's X items, the check
    // and the plan read them; the report writes the log its recipe makes again.
    std::string MaterialName;   // the material row's name; empty for a typed velocity
    double D = 0.0;             // workpiece diameter, mm
    double L = 0.0;             // workpiece length, mm
    double d = 0.0;             // nozzle diameter, mm
    double deltaRequired = 0.0; // required thickness, mm
    // What the set keeps of the run beside it: its group, an index into the set's groups (0:
    // the runs added one by one), and the note the user typed.
    std::size_t Group = 0;
    std::string Note;
    // The assumptions its check and plan rest on: those in force when it was made, until the user
    // gives it others. Every table, file, graph and sheet of the run reads these.
    TSharedAssumptions Assumptions;

    bool operator==(const TTakes&) const = default;
};

// The set's entry of a successful run, made under these assumptions.
TTakes MakeTake(const TSolveRun& run, int langIndex, const TLocaleFormat& locale,
                const TSharedAssumptions& assumptions = {});

// The best mode the entry keeps.
TModeBest BestOf(const TTakes& take);

// The entry's log made again, every line followed by CR LF: the text its run wrote.
std::string LogText(const TTakes& take);

} // namespace quillmar
