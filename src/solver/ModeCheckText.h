// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ModeCheck.h"
#include "tables/Ulangs.h"

namespace quillmar {

// The check's estimates carry three significant digits: its assumptions hold no more. What
// shows one of them elsewhere (the scheme's spot width) rounds it alike, to read the same.
inline constexpr int CheckDigits = 3;

// One line of the check: its key, its value with units, and why the process cannot do it
// (empty when it can).
struct TCheckRow {
    std::string key, value, outOfRange;
};

// The row in one line: "value — out of range: reasons".
std::string CheckRowValue(const TCheckRow& row, const TLang& lang);

// Why a check holds no figures: the run accepted no mode, or its figures overflowed.
const std::string& NoCheckText(const TModeCheck& check, const TLang& lang);

// The check as the window and the command line show it, in the language given; one row saying
// why there is none (its key, the value empty) when it holds no figures.
std::vector<TCheckRow> CheckRows(const TModeCheck& check, const TLang& lang,
                                 std::string_view decimalSeparator);

// Per summary row (velocities, time, angle, distance, thickness, error): why the check finds
// that row's value implausible, in one line, or empty.
std::array<std::string, 6> SummaryWarnings(const TModeCheck& check, const TLang& lang);

// The check's table columns: surface speed, spot width, pitch, passes, relative deviation,
// wire and time with deposition efficiency, unrounded in the log's number format; empty texts
// where the run accepted nothing.
std::vector<std::string> CheckColumnTexts(const TModeCheck& check,
                                          std::string_view decimalSeparator);

} // namespace quillmar
