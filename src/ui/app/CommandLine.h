// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// The desktop program's own options, --version and --help, are answered on standard output
// before the application object exists, so they need no display. Returns the exit status when
// the program is to end there; every other argument is left to Qt (-platform, -style, ...).
std::optional<int> AnswerCommandLine(int argc, char** argv);
