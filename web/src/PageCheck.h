// SPDX-License-Identifier: GPL-3.0-or-later
// The mode check and the plan of the page's last run, under the assumptions the page types.
#pragma once

#include <string>
#include <variant>

#include "PageValues.h"
#include "solver/ModeCheck.h"

namespace quillmar::web {

// The check's assumptions from the page's texts (keyed by the command line's option names);
// the first text that is not a number in range gives its message instead.
std::variant<TCheckAssumptions, std::string> Assumptions(val texts, const TLang& lang,
                                                         const std::string& sep);

// The texts the page's fields show for these assumptions, keyed as Assumptions reads them.
val AssumptionTexts(const TCheckAssumptions& a, const std::string& sep);

// The check of the last accepted run and the plan of the last input read, under the
// assumptions given, which become those the next run is added under; null for what there is
// none of.
void SetCheckAndPlan(val& out, const TCheckAssumptions& a, const TLang& lang,
                     const std::string& sep);

} // namespace quillmar::web
