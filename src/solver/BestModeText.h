// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "ModeSearch.h"

namespace quillmar {

// The best mode's numbers as the log's optimum section writes them, rounded where it rounds.
struct TBestModeTexts {
    std::string alpha, h, delta, pogreshnost, V2, V3, t;
};

TBestModeTexts BestModeTexts(const TModeBest& best, std::string_view decimalSeparator);

// The same numbers unrounded, to the log's 15 significant digits: for tables a spreadsheet
// computes with.
TBestModeTexts BestModeFullTexts(const TModeBest& best, std::string_view decimalSeparator);

} // namespace quillmar
