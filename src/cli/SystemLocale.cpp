// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemLocale.h"

#include <clocale>
#include <ctime>
#include <langinfo.h>
#include <string_view>

namespace quillmar::cli {

TLocaleFormat SystemLocaleFormat() {
    TLocaleFormat format;
    if (const std::lconv* conv = std::localeconv();
        conv && conv->decimal_point && *conv->decimal_point)
        format.decimalSeparator = conv->decimal_point;

    // The separator is whatever stands between the hour and the minute in the locale's
    // time format, e.g. "%H:%M:%S".
    const std::string_view timeFormat = nl_langinfo(T_FMT);
    const auto hour = timeFormat.find_first_of("HIkl");
    const auto minute = timeFormat.find("%M");
    if (hour != std::string_view::npos && minute != std::string_view::npos && minute > hour + 1)
        format.timeSeparator = std::string(timeFormat.substr(hour + 1, minute - hour - 1));
    return format;
}

TLocalDateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

} // namespace quillmar::cli
