// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "SetContents.h"
#include "base/FileReplace.h"
#include "solver/LocaleFormat.h"
#include "tables/Ulangs.h"

namespace quillmar {

// How the sheet holds each run's scheme: drawn inside it as SVG, for a browser; or as an image
// named by SheetSchemeName, for a renderer that draws no inline SVG (Qt's rich text) and is
// handed RunSchemeSvg's drawing under that name.
enum class TSheetScheme { Inline, Image };

// The image name of the scheme of the run at index in the set: "scheme-7.svg" for run №7.
std::string SheetSchemeName(std::size_t index);

// The sheet's type and the colour of its rules and boxes, for a renderer that lays out a
// piece of it itself.
inline constexpr std::string_view SheetFontFamily = "sans-serif";
inline constexpr double SheetFontPoints = 8.5;
inline constexpr std::string_view SheetRuleColour = "#808080";
// The room inside a box of the sheet, CSS pixels.
inline constexpr int SheetCellPadding = 2;

// One run's page of the process sheet handed to the shop floor, in the three pieces a renderer
// may lay out apart, so that a note of any length can be laid out a piece at a time:
// - head: the run's number, group and the date; the job (D, L, d, material, wire, n, required
//   thickness, allowance); the model's mode (h, α, V1, V2, V3, t, computed thickness, error)
//   as the log rounds it; the check with what is out of range marked; the plan; the scheme;
//   the note's heading. The check and the plan rest on the run's own assumptions.
// - noteLines: the note's lines as plain text, each made safe to show (ShownText); none for
//   an empty note. The sheet shows them in a box.
// - tail: the lines for signatures.
// The markup is simple tables and inline styles, no script: what a browser prints and Qt's
// rich text renders alike. User text wraps wherever it must, a word longer than the page
// included.
struct TSheetPage {
    std::string head;
    std::vector<std::string> noteLines;
    std::string tail;
};

// The page of the run at index in the set; each but the document's first begins a new paper
// page.
TSheetPage SheetPage(const TSetContents& set, std::size_t index, const TLang& lang,
                     std::string_view decimalSeparator, const TLocalDateTime& date,
                     TSheetScheme scheme, bool first);

// The HTML document's markup before its first page and after its last.
std::string SheetDocumentStart(const TLang& lang);
inline constexpr std::string_view SheetDocumentEnd = "</body>\n</html>\n";

// Writes the process sheet as an HTML document, a page for each run at the indices given (each
// in the set), in that order, one page at a time: a sheet of any number of runs takes the
// memory of one page. False as soon as put refuses a piece (a failed or a stopped write),
// and nothing more is made.
bool WriteProcessSheet(const TSetContents& set, const std::vector<std::size_t>& runs,
                       const TLang& lang, std::string_view decimalSeparator,
                       const TLocalDateTime& date, const TBytePut& put,
                       TSheetScheme scheme = TSheetScheme::Inline);

} // namespace quillmar
