// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFailure.h"

namespace quillmar {

// The result refers into lang, which must outlive it. General leaves the switch for the last
// return, which also catches values outside the enum.
const std::string& FailureText(RunFailureKind kind, const TLang& lang) {
    switch (kind) {
    case RunFailureKind::Conversion:
        return lang.Errors[TError::Conversion];
    case RunFailureKind::Cancelled:
        return lang.Progress[TProgress::Cancelled];
    case RunFailureKind::General:
        break;
    }
    return lang.Errors[TError::General];
}

} // namespace quillmar
