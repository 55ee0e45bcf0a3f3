// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "base/FileError.h"
#include "tables/Ulangs.h"

namespace quillmar {

// The most a set file may hold, about 600,000 runs, so that no file can take the memory a
// set of them needs, or an endless one all there is.
constexpr std::size_t SetFileMostBytes = std::size_t{256} << 20;
// The deepest nesting of lists and objects a set file may have; its own go 4 deep.
constexpr std::size_t SetFileDeepest = 64;

// Why a set file is not taken; the set it was to fill is left as it was.
struct TSetRefusal {
    enum class Kind {
        CannotRead,       // error: why
        NotJson,          // at line and column
        NumberOutOfRange, // a number too large for a double, at line and column
        TooDeep,          // nested deeper than SetFileDeepest, at line and column
        TooLarge,         // more than SetFileMostBytes
        NotASet,          // valid JSON of another kind
        Newer,            // version: the file's format version
        BadRun,           // run (from 1), detail: the field at fault
        BadSetField,      // detail: a field of the set's own (its groups, its assumptions)
        NotReproduced,    // run
        Cancelled,        // the user stopped the check
    };
    Kind kind = Kind::NotASet;
    std::size_t line = 0, column = 0;
    std::size_t run = 0;
    long long version = 0;
    std::string detail;
    TFileError error;
};

// A refusal of the given kind, of the given run (from 1) where one is at fault.
TSetRefusal Refused(TSetRefusal::Kind kind, std::size_t run = 0);

// The message for a refusal, in the given language.
std::string SetRefusalText(const TSetRefusal& refusal, const TLang& lang);

} // namespace quillmar
