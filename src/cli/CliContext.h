// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <stop_token>
#include <vector>

#include "solver/LocaleFormat.h"
#include "tables/UMaterials.h"
#include "tables/Ulangs.h"

namespace quillmar::cli {

// What every command reads beside its options: the tables, the language of the log and the
// messages, the separators and the stop that Ctrl+C requests.
struct TCliContext {
    const std::vector<TMaterials>& materials;
    const std::vector<TLang>& langs;
    int langIndex = 0;
    const TLocaleFormat& locale;
    std::stop_token stop;

    const TLang& Lang() const { return langs.at(static_cast<std::size_t>(langIndex)); }
};

} // namespace quillmar::cli
