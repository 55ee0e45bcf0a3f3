// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quillmar {

// What the core needs of the user's locale. The front ends read it from the system;
// tests set it, so nothing in the core depends on the process locale.
struct TLocaleFormat {
    std::string decimalSeparator = ".";
    std::string timeSeparator = ":";

    bool operator==(const TLocaleFormat&) const = default;
};

// The local date and time a log is stamped with, read by the front end.
struct TLocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;

    bool operator==(const TLocalDateTime&) const = default;
};

} // namespace quillmar
