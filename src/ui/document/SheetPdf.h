// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "results/SetContents.h"
#include "solver/LocaleFormat.h"
#include "tables/Ulangs.h"

class QPageLayout;
class QPagedPaintDevice;

// What a process sheet shows: the runs at these places in the set, in this order, in a
// language, with the decimal separator and the date it is made on.
struct TSheetJob {
    std::shared_ptr<const quillmar::TSetContents> set;
    std::vector<std::size_t> runs;
    quillmar::TLang lang;
    std::string decimalSeparator;
    quillmar::TLocalDateTime date;
};

// Lays the core's process sheet out with Qt's rich text onto a paged device (a PDF writer, a
// printer), each run from a page of its own with its scheme drawn sharp at any resolution.
// False when stop came first, which it hears within a moment however long a note is; a
// printer is then asked to abort its job, which it does where its print system can. Any
// thread: it touches no widget.
// A4 upright with the sheet's margins, for the PDF and as a printer's first choice: a
// printer's own margins may be next to none, and the sheet would run to the paper's edge.
QPageLayout SheetPageLayout();

bool DrawSheet(const TSheetJob& job, QPagedPaintDevice& device, const std::stop_token& stop);

// The sheet as an A4 PDF (fonts embedded, text selectable) written through the safe file
// writer as it is drawn, so that a failed or stopped save leaves the file as it was; why when
// it cannot.
std::optional<quillmar::TFileError> SaveSheetPdf(const std::filesystem::path& path,
                                                 const TSheetJob& job, std::stop_token stop);
