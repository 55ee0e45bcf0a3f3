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
    // The rest of the run's input, for the set's table; the graph and the report do not read it.
    std::string MaterialName;   // the material row's name; empty for a typed velocity
    double D = 0.0;             // workpiece diameter, mm
    double L = 0.0;             // workpiece length, mm
    double d = 0.0;             // nozzle diameter, mm
    double deltaRequired = 0.0; // required thickness, mm
};

TTakes MakeTake(const TModeInput& in, const TModeBest& best,
                std::shared_ptr<const TCalcLog> report);

} // namespace quillmar
