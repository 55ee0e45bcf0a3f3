// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ulangs.h"

namespace quillmar {

// Each language's table, a file of its own; FillLangs puts them in the order of the choice.
TLang Russian();
TLang English();

} // namespace quillmar
