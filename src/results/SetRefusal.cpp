// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetRefusal.h"

#include <utility>

#include "tables/FileErrorText.h"
#include "tables/TextPattern.h"

namespace quillmar {

TSetRefusal Refused(TSetRefusal::Kind kind, std::size_t run) {
    TSetRefusal refusal;
    refusal.kind = kind;
    refusal.run = run;
    return refusal;
}

std::string SetRefusalText(const TSetRefusal& refusal, const TLang& lang) {
    const auto& S = lang.SetFile;
    using Kind = TSetRefusal::Kind;
    std::string reason;
    // A kind with no case here would leave the reason empty, and the message would end after its
    // opening words.
    switch (refusal.kind) {
    case Kind::CannotRead:
        reason = FillPattern(S[TSetFileText::Unreadable], {FileErrorText(refusal.error, lang)});
        break;
    case Kind::NotJson:
        reason = FillPattern(S[TSetFileText::NotJson],
                             {std::to_string(refusal.line), std::to_string(refusal.column)});
        break;
    case Kind::NumberOutOfRange:
        reason = FillPattern(S[TSetFileText::NumberOutOfRange],
                             {std::to_string(refusal.line), std::to_string(refusal.column)});
        break;
    case Kind::TooDeep:
        reason = FillPattern(S[TSetFileText::TooDeep],
                             {std::to_string(refusal.line), std::to_string(refusal.column),
                              std::to_string(SetFileDeepest)});
        break;
    case Kind::TooLarge:
        // Shifting by 20 turns bytes into MiB, so the limit of 256 << 20 bytes is printed as 256.
        reason = FillPattern(S[TSetFileText::TooLarge], {std::to_string(SetFileMostBytes >> 20)});
        break;
    case Kind::NotASet:
        reason = S[TSetFileText::NotASetFile];
        break;
    case Kind::Newer:
        reason = FillPattern(S[TSetFileText::Newer], {std::to_string(refusal.version)});
        break;
    case Kind::BadRun:
        reason =
            FillPattern(S[TSetFileText::BadField], {std::to_string(refusal.run), refusal.detail});
        break;
    case Kind::BadSetField:
        reason = S[TSetFileText::NotASetFile] + " (" + refusal.detail + ")";
        break;
    case Kind::NotReproduced:
        reason = FillPattern(S[TSetFileText::NotReproduced], {std::to_string(refusal.run)});
        break;
    case Kind::Cancelled:
        reason = lang.Progress[TProgress::Cancelled];
        break;
    }
    return S[TSetFileText::NotOpened] + reason;
}

} // namespace quillmar
