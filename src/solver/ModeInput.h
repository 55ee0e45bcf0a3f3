// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/UMaterials.h"

namespace quillmar {

// The texts of the input fields as the user typed them.
struct TFieldTexts {
    std::string diameter;        // Edit1, mm
    std::string length;          // Edit2, mm
    std::string nozzle;          // Edit3, mm
    std::string rpm;             // Edit5, rpm
    std::string thickness;       // Edit6, mm
    std::string hFrom = "75";    // Edit7, mm
    std::string hTo = "150";     // Edit8, mm
    std::string alphaFrom = "0"; // Edit9, degrees
    std::string alphaTo = "90";  // Edit10, degrees
    int materialIndex = 0;       // ComboBox1's selected row, -1 when text was typed
    std::string materialText;    // ComboBox1's text

    bool operator==(const TFieldTexts&) const = default;
};

// The converted inputs of one run, in the units the mode search works in.
struct TModeInput {
    double d = 0.0;     // nozzle diameter, m
    double V1 = 0.0;    // wire feed velocity, as in the material table
    double D = 0.0;     // workpiece diameter, m
    double n = 0.0;     // rotation speed, rev/s
    double delta = 0.0; // required coating thickness, mm
    double L = 0.0;     // workpiece length, m
    double alphaFrom = 0.0;
    double alphaTo = 0.0;
    double hFrom = 0.0;
    double hTo = 0.0;
    int MaterialIndex = 0;
    // The material as the log names it: the row's name, or the typed text.
    std::string MaterialName;
};

// Reads the fields in the order d, V1, D, n, delta, L, alphaFrom, alphaTo, hFrom, hTo;
// the first field that is not a number throws RunFailure{Conversion}.
TModeInput ReadModeInput(const TFieldTexts& texts, const std::vector<TMaterials>& materials,
                         std::string_view decimalSeparator);

} // namespace quillmar
