// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "solver/SeriesRun.h"
#include "tables/Ulangs.h"

namespace quillmar {

// A group of the set's runs: one series, or the runs added one by one. Two series of the same
// values are two groups: they differ in what the series left alone.
struct TRunGroup {
    // What the series varied, named when it ran ("n 50…150 / 10"); empty for the runs added
    // one by one.
    std::string series;

    bool operator==(const TRunGroup&) const = default;
};

// The group's name in lists and legends, in the given language.
std::string GroupName(const TRunGroup& group, const TLang& lang);

// The name of a series' group: the varied input's symbol, the first and last of the values
// the series makes of these texts and its step, "n 50…150 / 10", or the symbol and the value
// for one value, "n 50". Texts that are no number are named as typed.
std::string SeriesGroupName(TSeriesField field, std::string_view from, std::string_view to,
                            std::string_view step, std::string_view decimalSeparator);

} // namespace quillmar
