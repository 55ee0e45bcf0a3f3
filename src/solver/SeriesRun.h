// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SeriesValues.h"
#include "SolveRun.h"

namespace quillmar {

// The input a series varies, in the order the series dialog lists them.
enum class TSeriesField { Rpm, Velocity, Diameter, Length, Nozzle, Thickness };

// The input's symbol, the same in every language: n, V1, D, L, d, Δ.
std::string_view SeriesFieldSymbol(TSeriesField field);

// The fields with one of them holding text; a velocity replaces the material row by the typed
// text, as typing it into the material box would.
TFieldTexts WithSeriesValue(TFieldTexts fields, TSeriesField field, std::string text);

// The message for values refused before any run: the fields' conversion text, or the
// series' own.
const std::string& SeriesRefusalText(SeriesRefusal refusal, const TLang& lang);

// One run of a series, handed on the moment it ends; the receiver may take its log.
struct TSeriesStep {
    std::size_t index = 0;
    std::string valueText; // the value as it entered the run
    TSolveRun run;
};
using SeriesSink = std::function<void(TSeriesStep&)>;

struct TSeriesFailure {
    std::string valueText;
    RunFailureKind kind;
};

struct TSeriesOutcome {
    // A field other than the varied one is not a number: nothing was run.
    std::optional<RunFailureKind> refused;
    std::size_t succeeded = 0;
    std::vector<TSeriesFailure> failed; // in series order
    bool cancelled = false;             // stopped before its last value
};

// A series: the fields, the one it varies and the values it gives it, and what every run
// reads beside them. clock stamps each run when it starts, on whichever thread runs it.
struct TSeriesJob {
    const TFieldTexts& fields;
    TSeriesField field;
    const std::vector<double>& values;
    const std::vector<TMaterials>& materials;
    const TLang& lang;
    const TLocaleFormat& locale;
    std::function<TLocalDateTime()> clock;
};

// For each value, exactly the run Solve makes when the field holds the value's text in the
// log's number format, read back as a typed field: so each run is what typing that text gives.
// Every run, failed or not, goes to onStep in order, on the calling thread. The runs go on a
// pool of `jobs` threads (one per core when 0), each the very run one thread would make. A stop
// request ends the series before the next value or inside the runs under way, which are then
// dropped; progress, told on the calling thread, gives the share of the series done and the runs
// that succeeded.
TSeriesOutcome RunSeries(const TSeriesJob& job, const SeriesSink& onStep,
                         const TRunControl& control = {}, std::size_t jobs = 0);

} // namespace quillmar
