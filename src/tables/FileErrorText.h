// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "base/FileError.h"
#include "tables/Ulangs.h"

namespace quillmar {

// What a file's error says in lang: the errors a write meets most from the language table,
// any other in the system's own words.
std::string FileErrorText(const TFileError& error, const TLang& lang);

} // namespace quillmar
