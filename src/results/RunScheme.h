// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "Takes.h"
#include "tables/Ulangs.h"

namespace quillmar {

// The drawing's size in SVG user units (CSS pixels).
inline constexpr int RunSchemeWidth = 480;
inline constexpr int RunSchemeHeight = 300;

// A run's spraying set-up drawn to one scale from its job and best mode, as an SVG document:
// the workpiece from the side with its axis and centres, the nozzle at distance h above it,
// the jet widening at α on each side of its axis to the spot l on the surface, and D, L, h, α
// dimensioned, with d, l, n and V3 named and their values listed beneath. A jet wider than
// the drawing is cut at its edge. A run that accepted no mode has the workpiece and nozzle
// only. Only what SVG Tiny draws (no clip paths, no markers, no styles), so that any renderer
// draws it alike. It shows `width` pixels wide, its height in proportion.
std::string RunSchemeSvg(const TTakes& take, const TLang& lang, std::string_view decimalSeparator,
                         double width = RunSchemeWidth);

} // namespace quillmar
