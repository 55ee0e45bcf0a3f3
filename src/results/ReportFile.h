#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Takes.h"
#include "tables/Ulangs.h"

namespace quillmar {

// The report file's bytes: a UTF-8 byte-order mark, then for each run a heading
// "<Reports[10]> №k" and the run's log, every item followed by CR LF.
std::string ReportFileBytes(const std::vector<TTakes>& takes, const TLang& lang);

// Writes the report to path; returns the system's error text when it cannot.
std::optional<std::string> SaveReport(const std::filesystem::path& path,
                                      const std::vector<TTakes>& takes, const TLang& lang);

} // namespace quillmar
