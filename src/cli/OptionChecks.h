// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace quillmar::cli {

// The arguments as the parser is to read them: "--name=" stands for the option with the
// empty text as its value, exactly as "--name ''" does. Everything after "--" is left alone.
std::vector<std::string> WithEmptyValues(int argc, const char* const* argv);

// A file name must name something.
CLI::Validator NonEmptyFileName();

// One character (a UTF-8 code point) that cannot be taken for part of a number or for the
// spaces around one: not a digit, a sign, e or E, white space or a control character.
CLI::Validator DecimalSeparator();

// A count written as plain decimal digits, from 1 to most: no sign, blank, base prefix or
// fraction, which a number parser would otherwise take.
CLI::Validator Count(std::size_t most);

} // namespace quillmar::cli
