// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "SetContents.h"
#include "solver/LocaleFormat.h"
#include "tables/Ulangs.h"

namespace quillmar {

// How the sheet holds each run's scheme: drawn inside it as SVG, for a browser; or as an image
// named by SheetSchemeName, for a renderer that draws no inline SVG (Qt's rich text) and is
// handed RunSchemeSvg's drawing under that name.
enum class TSheetScheme { Inline, Image };

// The image name of the scheme of the run at index in the set: "scheme-7.svg" for run №7.
std::string SheetSchemeName(std::size_t index);

// The process sheet handed to the shop floor: an HTML document, one page for each run at the
// indices given (each in the set), in that order. Each page: the run's number, group and the
// date; the job (D, L, d, material, wire, n, required thickness, allowance); the model's mode
// (h, α, V1, V2, V3, t, computed thickness, error) as the log rounds it; the check with what is
// out of range marked; the plan; the scheme; the note; lines for signatures. The check and the
// plan rest on the set's assumptions. Only simple tables and inline styles, page breaks by CSS,
// no script: what a browser prints and Qt's rich text renders alike.
std::string ProcessSheetHtml(const TSetContents& set, const std::vector<std::size_t>& runs,
                             const TLang& lang, std::string_view decimalSeparator,
                             const TLocalDateTime& date,
                             TSheetScheme scheme = TSheetScheme::Inline);

} // namespace quillmar
