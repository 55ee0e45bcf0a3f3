// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/LocaleFormat.h"

namespace quillmar::cli {

// The separators of the user's locale (LC_NUMERIC, LC_TIME) and the local time now.
// Call after setlocale(LC_ALL, "").
TLocaleFormat SystemLocaleFormat();
TLocalDateTime LocalNow();

} // namespace quillmar::cli
