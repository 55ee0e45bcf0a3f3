// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionChecks.h"

#include <string_view>

#include "solver/NumberText.h"

namespace quillmar::cli {

std::vector<std::string> WithEmptyValues(int argc, const char* const* argv) {
    std::vector<std::string> args;
    bool options = true;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            options = false;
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

} // namespace quillmar::cli
