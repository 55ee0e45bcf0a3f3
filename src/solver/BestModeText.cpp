// SPDX-License-Identifier: GPL-3.0-or-later
#include "BestModeText.h"

#include "NumberText.h"

namespace quillmar {

// Turns a best mode's figures into texts, either rounded by Round3, or Round4 for delta and
// pogreshnost, or left unrounded. The initializers fill the struct by position, so their order
// must follow its fields.
TBestModeTexts BestModeTexts(const TModeBest& best, std::string_view sep) {
    return {Fmt(Round3(best.alpha), sep), Fmt(Round3(best.h), sep),
            Fmt(Round4(best.delta), sep), Fmt(Round4(best.pogreshnost), sep),
            Fmt(Round3(best.V2), sep),    Fmt(Round3(best.V3), sep),
            Fmt(Round3(best.t), sep)};
}

TBestModeTexts BestModeFullTexts(const TModeBest& best, std::string_view sep) {
    return {
        Fmt(best.alpha, sep), Fmt(best.h, sep),  Fmt(best.delta, sep), Fmt(best.pogreshnost, sep),
        Fmt(best.V2, sep),    Fmt(best.V3, sep), Fmt(best.t, sep)};
}

} // namespace quillmar
