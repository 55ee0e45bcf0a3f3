// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionChecks.h"

#include <algorithm>
#include <string_view>

#include "solver/NumberText.h"

namespace quillmar::cli {

// Prepares and checks command-line texts around the CLI11 parser. WithEmptyValues runs before
// parsing and splits "--csv=" into "--csv" and an empty text, so that the option's validator gets
// to judge the empty value. The validators run during parsing and follow CLI11's convention: an
// empty string accepts the text, any other string is the error shown.
std::vector<std::string> WithEmptyValues(int argc, const char* const* argv) {
    std::vector<std::string> args;
    bool options = true;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            options = false;
        // The first "=" must also be the last character, so "--sweep=rpm=" stays whole. The size
        // test keeps "--=" whole, since it has no name.
        if (options && i > 0 && arg.size() > 3 && arg.starts_with("--") && arg.ends_with('=') &&
            arg.find('=') == arg.size() - 1) {
            args.emplace_back(arg.substr(0, arg.size() - 1));
            args.emplace_back();
        } else {
            args.emplace_back(arg);
        }
    }
    return args;
}

CLI::Validator NonEmptyFileName() {
    return {[](const std::string& name) {
                return name.empty() ? std::string("must name a file") : std::string();
            },
            "FILE"};
}

CLI::Validator DecimalSeparator() {
    return {[](const std::string& text) {
                if (IsDecimalSeparator(text))
                    return std::string();
                return std::string("must be one character that is not a digit, a sign, e, E, "
                                   "white space or a control character");
            },
            "CHAR"};
}

CLI::Validator Count(std::size_t most) {
    const std::string range = "1-" + std::to_string(most);
    return {[most, range](const std::string& text) {
                // Past most the value stops growing, so no text of digits overflows it.
                std::size_t value = 0;
                bool digits = !text.empty();
                for (const char c : text) {
                    digits = digits && c >= '0' && c <= '9';
                    // With most 1024, "5000" goes 5, 50, 500, then stops at 1025 and is refused.
                    // "007" gives 7 and passes.
                    value = std::min(value * 10 + static_cast<std::size_t>(c - '0'), most + 1);
                }
                if (digits && value >= 1 && value <= most)
                    return std::string();
                return "must be a whole number " + range + " in decimal digits";
            },
            "INT in [" + range + "]"};
}

} // namespace quillmar::cli
