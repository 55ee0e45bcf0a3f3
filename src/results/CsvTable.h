// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Takes.h"
#include "base/FileError.h"
#include "base/StdCompat.h"
#include "solver/ModeCheck.h"
#include "tables/Ulangs.h"

namespace quillmar {

// One field of a delimited table as spreadsheets read it: in quotes, its quotes doubled, when it
// holds the delimiter, a quote or a line break; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view field, char delimiter);

// A text the user or a file gave, as a spreadsheet cell that shows it rather than computes it:
// one that would start a formula (=, +, -, @, a tab or a carriage return first) behind an
// apostrophe.
std::string SpreadsheetText(std::string_view text);

// The set as a spreadsheet table: UTF-8 with a byte-order mark, a header row in the given
// language, one row per run in set order, CR LF after every row, fields quoted as RFC 4180
// asks. Numbers are written unrounded in the log's number format (up to 15 significant
// digits), with the locale's decimal separator; the delimiter is ";" where that separator is
// "," and "," elsewhere, as spreadsheets expect.
// After the run's columns come its check's under the run's own assumptions, empty for a run
// that accepted no mode, then its process plan's under the same assumptions.
std::string CsvTableBytes(const std::vector<TTakes>& takes, const TLang& lang,
                          std::string_view decimalSeparator);

// Writes the table to path; returns the system's error when it cannot. A stop request
// abandons a wait for a pipe's reader or for room in the pipe.
std::optional<TFileError> SaveCsvTable(const std::filesystem::path& path,
                                       const std::vector<TTakes>& takes, const TLang& lang,
                                       std::string_view decimalSeparator,
                                       std::stop_token stop = {});

} // namespace quillmar
