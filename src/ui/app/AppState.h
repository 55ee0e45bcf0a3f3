#pragma once

#include <vector>

#include "results/Takes.h"
#include "solver/ModeCheck.h"
#include "tables/UMaterials.h"
#include "tables/Ulangs.h"

// The program-wide values every window reads: owned by start-up, alive until the program
// ends. The tables are filled once by the main window's FormCreate; the set grows by Add
// and is emptied by Reset.
struct TAppState {
    std::vector<quillmar::TLang> Langs;
    int LangIndex = 0;
    std::vector<quillmar::TMaterials> Materials;
    std::vector<quillmar::TTakes> Takes;
    // What the mode check assumes: edited beside the check, read by the set's table too.
    quillmar::TCheckAssumptions CheckAssumptions;
    // Runs were added since the set was last written to a report or set file.
    bool SetUnsaved = false;

    const quillmar::TLang& Lang() const { return Langs.at(static_cast<std::size_t>(LangIndex)); }
};
