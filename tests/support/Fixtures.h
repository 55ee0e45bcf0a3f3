// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "results/Takes.h"
#include "solver/ModeInput.h"
#include "solver/SolveRun.h"
#include "tables/UMaterials.h"
#include "tables/Ulangs.h"

// A workpiece of 100 mm by 200 mm, a 5 mm nozzle, the first wire at 100 rpm and 0.5 mm of
// coating, over the start-up ranges: every distance has an accepted angle.
inline quillmar::TModeInput StartUpInput() {
    quillmar::TModeInput in;
    in.d = 5.0 / 1000;
    in.V1 = 3.18;
    in.D = 100.0 / 1000;
    in.n = 100.0 / 60;
    in.delta = 0.5;
    in.L = 200.0 / 1000;
    in.alphaFrom = 0;
    in.alphaTo = 90;
    in.hFrom = 75;
    in.hTo = 150;
    in.MaterialIndex = 0;
    in.MaterialName = "ПП-Нп-14ст";
    return in;
}

// The same run as the fields of the main window hold it.
inline quillmar::TFieldTexts StartUpFields() {
    quillmar::TFieldTexts f;
    f.diameter = "100";
    f.length = "200";
    f.nozzle = "5";
    f.rpm = "100";
    f.thickness = "0.5";
    f.materialIndex = 0;
    f.materialText = "ПП-Нп-14ст";
    return f;
}

// The start-up workpiece run at rpm, in the language at langIndex, as the set takes it.
inline quillmar::TTakes StartUpTake(const char* rpm, int langIndex) {
    static const std::vector<quillmar::TLang> langs = quillmar::FillLangs();
    static const std::vector<quillmar::TMaterials> materials = quillmar::FillMaterials();
    quillmar::TFieldTexts fields = StartUpFields();
    fields.rpm = rpm;
    return quillmar::MakeTake(quillmar::Solve(fields, materials,
                                              langs[static_cast<std::size_t>(langIndex)], {},
                                              {2026, 1, 2, 3, 4}),
                              langIndex, {});
}

// A set entry with the quantities a graph plots.
inline quillmar::TTakes Take(double V1, double V2, double V3, double n, double alpha, double h,
                             double delta) {
    quillmar::TTakes t;
    t.V1 = V1;
    t.V2 = V2;
    t.V3 = V3;
    t.n = n;
    t.alpha = alpha;
    t.h = h;
    t.delta = delta;
    return t;
}

// A finished log holding the given lines.
inline std::shared_ptr<const quillmar::TCalcLog>
LogOf(std::initializer_list<std::string_view> lines) {
    auto log = std::make_shared<quillmar::TCalcLog>();
    for (const auto line : lines)
        log->AddLine(line);
    return log;
}

// A log's text as a report stores it.
inline std::string ReportText(const quillmar::TCalcLog& log) {
    return std::string(log.Lines().Text());
}
