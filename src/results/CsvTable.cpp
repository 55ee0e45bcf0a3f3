// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvTable.h"

#include "TakeCheck.h"
#include "base/FileReplace.h"
#include "solver/BestModeText.h"
#include "solver/ModeCheckText.h"
#include "solver/NumberText.h"
#include "solver/ProcessPlanText.h"

namespace quillmar {

// Builds the table of a set's runs in memory and then replaces the target file with it.
// CsvTableBytes makes the header and each run's row as a list of strings in matching order;
// AppendRow joins a list into a line and has AppendCsvField quote what needs it.
void AppendCsvField(std::string& out, std::string_view field, char delimiter) {
    if (field.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    // A field a"b comes out as "a""b".
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// Only the first character counts: -5 becomes '-5, while 3-5 stays as it is.
std::string SpreadsheetText(std::string_view text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + std::string(text);
    return std::string(text);
}

namespace {

void AppendRow(std::string& out, const std::vector<std::string>& fields, char delimiter) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += delimiter;
        AppendCsvField(out, fields[i], delimiter);
    }
    out += "\r\n";
}

} // namespace

std::string CsvTableBytes(const std::vector<TTakes>& takes, const TLang& lang,
                          std::string_view sep) {
    // The delimiter must differ from the decimal separator: with "," for decimals, 1,5 then stands
    // unquoted between semicolons.
    const char delimiter = sep == "," ? ';' : ',';
    std::string out = "\xEF\xBB\xBF";
    std::vector<std::string> header = lang.TableColumns;
    header.insert(header.end(), lang.CheckColumns.begin(), lang.CheckColumns.end());
    header.insert(header.end(), lang.PlanColumns.begin(), lang.PlanColumns.end());
    AppendRow(out, header, delimiter);
    for (std::size_t k = 0; k < takes.size(); ++k) {
        const TTakes& t = takes[k];
        const TBestModeTexts best = BestModeFullTexts(BestOf(t), sep);
        // These 15 cells must keep the order of lang.TableColumns. Here h comes before alpha,
        // unlike in a sweep's printed lines.
        std::vector<std::string> row{std::to_string(k + 1),
                                     t.MaterialName,
                                     Fmt(t.V1, sep),
                                     Fmt(t.D, sep),
                                     Fmt(t.L, sep),
                                     Fmt(t.d, sep),
                                     Fmt(t.n, sep),
                                     Fmt(t.deltaRequired, sep),
                                     best.h,
                                     best.alpha,
                                     best.delta,
                                     best.pogreshnost,
                                     best.V2,
                                     best.V3,
                                     best.t};
        // The number of check texts must equal that of lang.CheckColumns even for a run without an
        // accepted mode, or the plan's cells after them would shift away from their headings.
        const auto check = CheckColumnTexts(TakeCheck(t), sep);
        row.insert(row.end(), check.begin(), check.end());
        const auto plan = PlanColumnTexts(TakePlan(t), sep);
        row.insert(row.end(), plan.begin(), plan.end());
        AppendRow(out, row, delimiter);
    }
    return out;
}

std::optional<TFileError> SaveCsvTable(const std::filesystem::path& path,
                                       const std::vector<TTakes>& takes, const TLang& lang,
                                       std::string_view decimalSeparator, std::stop_token stop) {
    return WriteFileReplacing(path, CsvTableBytes(takes, lang, decimalSeparator), std::move(stop));
}

} // namespace quillmar
