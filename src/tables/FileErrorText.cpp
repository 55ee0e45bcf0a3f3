// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/FileErrorText.h"

#include <cerrno>
#include <system_error>

namespace quillmar {

namespace {

struct TNamedError {
    int number;
    TWriteErrorText key;
};

// Searched by number, so the rows may stand in any order; key then picks the text in the
// language's WriteErrors.
constexpr TNamedError NamedErrors[] = {
    {ENOSPC, TWriteErrorText::NoSpace},           {EACCES, TWriteErrorText::Access},
    {EPERM, TWriteErrorText::NotPermitted},       {EROFS, TWriteErrorText::ReadOnly},
    {ENOTDIR, TWriteErrorText::NotAFolder},       {EISDIR, TWriteErrorText::IsAFolder},
    {ENOENT, TWriteErrorText::NoEntry},           {EDQUOT, TWriteErrorText::Quota},
    {EIO, TWriteErrorText::InputOutput},          {EFBIG, TWriteErrorText::TooLarge},
    {ENAMETOOLONG, TWriteErrorText::NameTooLong}, {ELOOP, TWriteErrorText::TooManyLinks},
    {EPIPE, TWriteErrorText::NoReader},           {EEXIST, TWriteErrorText::Exists},
};

} // namespace

std::string FileErrorText(const TFileError& error, const TLang& lang) {
    // Zero marks an error without a system number: its own text is returned as it stands, whatever
    // lang is.
    if (error.number == 0)
        return error.text;
    for (const TNamedError& named : NamedErrors)
        if (named.number == error.number)
            return lang.WriteErrors[named.key];
    // generic_category reads the number as an errno value; its wording does not come from lang.
    return std::generic_category().message(error.number);
}

} // namespace quillmar
