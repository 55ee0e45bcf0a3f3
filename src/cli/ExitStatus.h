// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillmar::cli {

// The command line's exit statuses; the README lists them.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitConversion = 1; // a field is not a number
inline constexpr int ExitGeneral = 2;    // a run failed otherwise; for a sweep, some value did
inline constexpr int ExitNoMode = 3;     // the run accepted no mode; for a sweep, no value did
inline constexpr int ExitUsage = 64;
inline constexpr int ExitRefusedFile = 65; // a set file that is refused
inline constexpr int ExitCannotWrite = 73;
inline constexpr int ExitOutputFailed = 74; // standard output could not be written
inline constexpr int ExitInterrupted = 130; // 128 + SIGINT, as shells report it

} // namespace quillmar::cli
