#pragma once

#include <iosfwd>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "results/Takes.h"
#include "solver/ModeCheck.h"
#include "solver/SeriesRun.h"

namespace quillmar::cli {

// --sweep NAME=FROM:TO:STEP; NAME is the name of the varied field's own option.
struct TSweep {
    std::string name;
    TSeriesField field = TSeriesField::Rpm;
    std::string from, to, step;
};

// Nothing when the text is not of that form or names no field a series can vary.
std::optional<TSweep> ParseSweep(std::string_view text);

// Runs the series, printing one tab-separated line per value to out as it ends (the value,
// then the best mode's α, h, computed thickness, error, V2, V3 and t, or the error text) and
// adding every successful run to set; with `check`, the check's columns follow the best mode.
// A refusal goes to err. A stop request ends the series after the lines so far. The runs go on
// `jobs` threads (one per core when 0), the output the same for any number. Returns the exit
// status: ExitGeneral when some value failed, else ExitNoMode when no value accepted a mode.
int RunSweep(const TSweep& sweep, const TFieldTexts& fields,
             const std::vector<TMaterials>& materials, const std::vector<TLang>& langs,
             int langIndex, const TLocaleFormat& locale, std::stop_token stop,
             std::vector<TTakes>& set, std::ostream& out, std::ostream& err, std::size_t jobs = 0,
             const TCheckAssumptions* check = nullptr);

// The lines of an opened set's runs, as a sweep prints its values but each headed by the
// run's number: the best mode's columns, then the check's under the assumptions given.
void PrintSetLines(const std::vector<TTakes>& set, const TCheckAssumptions& check,
                   std::string_view decimalSeparator, std::ostream& out);

} // namespace quillmar::cli
