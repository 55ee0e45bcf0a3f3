#pragma once

#include <memory>
#include <vector>

#include "solver/CalcLog.h"

namespace quillmar {

// One run kept in the set.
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
    // The run's whole log, every line followed by CR LF; shared with the run that wrote it.
    std::shared_ptr<const TCalcLog> Report;
};

TTakes MakeTake(const TModeInput& in, const TModeBest& best,
                std::shared_ptr<const TCalcLog> report);

} // namespace quillmar
