#pragma once

#include <string>
#include <utility>
#include <vector>

#include "LocaleFormat.h"
#include "ModeSearch.h"
#include "tables/Ulangs.h"

namespace quillmar {

// The calculation log of one run: an ordered list of lines.
class TCalcLog {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Clear() { lines_.clear(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The text as a report stores it: every line followed by CR LF.
    std::string Text() const;
    // The lines joined by the given break, with none after the last: for display.
    std::string Joined(std::string_view lineBreak) const;

private:
    std::vector<std::string> lines_;
};

// Writes a run's log in one language with the locale's separators.
class TLogWriter {
public:
    TLogWriter(TCalcLog& log, const TLang& lang, const TLocaleFormat& locale)
        : log_(log), lang_(lang), locale_(locale) {}

    // The header and the initial data, stamped with the given local time.
    void LogHeader(const TModeInput& in, const TLocalDateTime& now);
    // The five lines of one accepted combination.
    void LogCandidate(const TModeCandidate& c);
    // The optimum section.
    void LogSummary(const TModeInput& in, const TModeBest& best);

private:
    std::string F(double x) const;

    TCalcLog& log_;
    const TLang& lang_;
    const TLocaleFormat& locale_;
};

struct TSummaryRow {
    std::string key;
    std::string value;
};

// The six key/value rows that show the best mode.
std::vector<TSummaryRow> SummaryRows(const TModeInput& in, const TModeBest& best, const TLang& lang,
                                     std::string_view decimalSeparator);

} // namespace quillmar
