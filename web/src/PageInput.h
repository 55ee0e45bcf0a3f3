// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <emscripten/val.h>

#include <cstddef>
#include <string>
#include <variant>

#include "solver/LocaleFormat.h"
#include "solver/ModeInput.h"

namespace quillmar::web {

// One run's input as the page and its scripts give it: an object keyed by quillmar-cli's
// option names, every value a text as typed.
struct TPageInput {
    TFieldTexts fields;
    int langIndex = 0; // into FillLangs()
    TLocaleFormat locale;
};

// The input, or the message naming what is wrong with it (an unknown language, a material row
// out of range, both a row and a velocity), as quillmar-cli refuses such options.
std::variant<TPageInput, std::string> ReadPageInput(const emscripten::val& input,
                                                    std::size_t materialCount);

// The page's local time {year, month, day, hour, minute}, which stamps a run's log.
TLocalDateTime ReadStamp(const emscripten::val& time);

} // namespace quillmar::web
