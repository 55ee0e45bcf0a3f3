// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionChecks.h"

#include <optional>
#include <string_view>

namespace quillmar::cli {

namespace {

// The code point text holds when it holds exactly one, well formed.
std::optional<char32_t> OneCodePoint(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    char32_t point = lead;
    char32_t least = 0; // below it the form is overlong
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        least = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0x80) {
        return std::nullopt;
    }
    if (text.size() != length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    return point;
}

// Unicode's White_Space property.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool PartOfANumber(char32_t c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E';
}

} // namespace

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
                const auto c = OneCodePoint(text);
                if (c && !PartOfANumber(*c) && !IsWhiteSpace(*c) && !IsControl(*c))
                    return std::string();
                return std::string("must be one character that is not a digit, a sign, e, E, "
                                   "white space or a control character");
            },
            "CHAR"};
}

} // namespace quillmar::cli
