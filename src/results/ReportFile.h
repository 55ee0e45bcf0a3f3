// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Takes.h"
#include "base/FileReplace.h"
#include "base/StdCompat.h"
#include "tables/Ulangs.h"

namespace quillmar {

// Makes the report file's bytes one run at a time: a UTF-8 byte-order mark, then for each run
// a heading "<Reports[10]> №k" and the run's log, made again from its recipe, every item
// followed by CR LF. Only one run's log is in memory at a time.
void WriteReport(const std::vector<TTakes>& takes, const TLang& lang, const TBytePut& put);

// The whole report at once, for a small set.
std::string ReportFileBytes(const std::vector<TTakes>& takes, const TLang& lang);

// Writes the report to path; returns the system's error when it cannot. A stop request
// abandons a wait for a pipe's reader or for room in the pipe.
std::optional<TFileError> SaveReport(const std::filesystem::path& path,
                                     const std::vector<TTakes>& takes, const TLang& lang,
                                     std::stop_token stop = {});

} // namespace quillmar
