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

// The set as a spreadsheet table: UTF-8 with a byte-order mark, a header row in the given
// language, one row per run in set order, CR LF after every row, fields quoted as RFC 4180
// asks. Numbers are written unrounded in the log's number format (up to 15 significant
// digits), with the locale's decimal separator; the delimiter is ";" where that separator is
// "," and "," elsewhere, as spreadsheets expect.
// After the run's columns come its check's under the assumptions given, empty for a run that
// accepted no mode, then its process plan's under the same assumptions.
std::string CsvTableBytes(const std::vector<TTakes>& takes, const TLang& lang,
                          std::string_view decimalSeparator,
                          const TCheckAssumptions& assumptions = {});

// Writes the table to path; returns the system's error when it cannot. A stop request
// abandons a wait for a pipe's reader or for room in the pipe.
std::optional<TFileError> SaveCsvTable(const std::filesystem::path& path,
                                       const std::vector<TTakes>& takes, const TLang& lang,
                                       std::string_view decimalSeparator,
                                       const TCheckAssumptions& assumptions = {},
                                       std::stop_token stop = {});

} // namespace quillmar
