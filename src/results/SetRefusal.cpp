// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetRefusal.h"

#include <utility>

#include "tables/FileErrorText.h"

namespace quillmar {

namespace {

std::string Filled(std::string text, const std::string& first, const std::string& second = {},
                   const std::string& third = {}) {
    for (const auto& [mark, value] :
         {std::pair{"%1", first}, std::pair{"%2", second}, std::pair{"%3", third}})
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, 2, value);
    return text;
}

} // namespace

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
    switch (refusal.kind) {
    case Kind::CannotRead:
        reason = Filled(S[TSetFileText::Unreadable], FileErrorText(refusal.error, lang));
        break;
    case Kind::NotJson:
        reason = Filled(S[TSetFileText::NotJson], std::to_string(refusal.line),
                        std::to_string(refusal.column));
        break;
    case Kind::NumberOutOfRange:
        reason = Filled(S[TSetFileText::NumberOutOfRange], std::to_string(refusal.line),
                        std::to_string(refusal.column));
        break;
    case Kind::TooDeep:
        reason = Filled(S[TSetFileText::TooDeep], std::to_string(refusal.line),
                        std::to_string(refusal.column), std::to_string(SetFileDeepest));
        break;
    case Kind::TooLarge:
        reason = Filled(S[TSetFileText::TooLarge], std::to_string(SetFileMostBytes >> 20));
        break;
    case Kind::NotASet:
        reason = S[TSetFileText::NotASetFile];
        break;
    case Kind::Newer:
        reason = Filled(S[TSetFileText::Newer], std::to_string(refusal.version));
        break;
    case Kind::BadRun:
        reason = Filled(S[TSetFileText::BadField], std::to_string(refusal.run), refusal.detail);
        break;
    case Kind::BadSetField:
        reason = S[TSetFileText::NotASetFile] + " (" + refusal.detail + ")";
        break;
    case Kind::NotReproduced:
        reason = Filled(S[TSetFileText::NotReproduced], std::to_string(refusal.run));
        break;
    case Kind::Cancelled:
        reason = lang.Progress[TProgress::Cancelled];
        break;
    }
    return S[TSetFileText::NotOpened] + reason;
}

} // namespace quillmar
