// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quillmar {

// Why a file could not be written: the system's error number, which each front end tells in
// the user's language; or, for a failure that is no system call's, its text as already told.
struct TFileError {
    int number = 0;
    std::string text; // only when number is 0

    bool operator==(const TFileError&) const = default;
};

} // namespace quillmar
