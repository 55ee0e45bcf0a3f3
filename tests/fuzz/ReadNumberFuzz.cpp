// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for ReadNumber: it must never crash, accept exactly the texts of its
// grammar, and give for them the value std::from_chars gives. The first byte of an input
// picks the decimal separator, the rest is the text.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "solver/NumberText.h"

namespace {

constexpr std::string_view Separators[] = {".", ",", "٫"};

[[noreturn]] void Fail(const char* what, std::string_view text, std::string_view sep) {
    std::fprintf(stderr, "ReadNumber: %s for \"%.*s\" with the separator \"%.*s\"\n", what,
                 static_cast<int>(text.size()), text.data(), static_cast<int>(sep.size()),
                 sep.data());
    std::abort();
}

// The grammar as a state machine over the text's symbols, kept apart from ReadNumber's own
// reading: spaces, a sign, digits with at most one separator (a lone one reads as zero), an
// exponent, spaces. "." and "," both stand for the separator when it is one of them.
enum State { Lead, Sign, Int, Point, Frac, E, ExpSign, Exp, Trail, Reject };
enum Symbol { Space, PlusMinus, Digit, Separator, Ee, Other };

constexpr State Next[Reject][Other + 1] = {
    //          Space  PlusMinus Digit Separator Ee      Other
    /* Lead */ {Lead, Sign, Int, Point, Reject, Reject},
    /* Sign */ {Reject, Reject, Int, Point, Reject, Reject},
    /* Int */ {Trail, Reject, Int, Frac, E, Reject},
    /* Point */ {Trail, Reject, Frac, Reject, E, Reject},
    /* Frac */ {Trail, Reject, Frac, Reject, E, Reject},
    /* E */ {Reject, ExpSign, Exp, Reject, Reject, Reject},
    /* ExpSign */ {Reject, Reject, Exp, Reject, Reject, Reject},
    /* Exp */ {Trail, Reject, Exp, Reject, Reject, Reject},
    /* Trail */ {Trail, Reject, Reject, Reject, Reject, Reject},
};

struct TParsed {
    bool accepted = false;
    std::string plain; // the number for from_chars: "-" kept, "+" and spaces dropped, "." point
};

TParsed Parse(std::string_view text, std::string_view sep) {
    const bool dotOrComma = sep == "." || sep == ",";
    TParsed parsed;
    State state = Lead;
    for (std::size_t i = 0; i < text.size() && state != Reject;) {
        const char c = text[i];
        Symbol symbol = Other;
        std::size_t length = 1;
        if (dotOrComma ? (c == '.' || c == ',') : text.substr(i).starts_with(sep)) {
            symbol = Separator;
            length = sep.size();
        } else if (c == ' ') {
            symbol = Space;
        } else if (c == '+' || c == '-') {
            symbol = PlusMinus;
        } else if (c >= '0' && c <= '9') {
            symbol = Digit;
        } else if (c == 'e' || c == 'E') {
            symbol = Ee;
        }
        state = Next[state][symbol];
        if (symbol == Separator)
            parsed.plain += '.';
        else if (symbol != Space && !(c == '+' && state == Sign))
            parsed.plain += c;
        i += length;
    }
    parsed.accepted =
        state == Int || state == Point || state == Frac || state == Exp || state == Trail;
    return parsed;
}

// from_chars takes no lone point: ".", "-." and ".e5" stand for zero.
std::string WithZeroForALonePoint(std::string plain) {
    const std::size_t point = plain.find('.');
    if (point == std::string::npos)
        return plain;
    const bool digitBefore = point > 0 && plain[point - 1] >= '0' && plain[point - 1] <= '9';
    const bool digitAfter =
        point + 1 < plain.size() && plain[point + 1] >= '0' && plain[point + 1] <= '9';
    if (!digitBefore && !digitAfter)
        plain.insert(point, "0");
    return plain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view sep = Separators[data[0] % std::size(Separators)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::optional<double> read = quillmar::ReadNumber(text, sep);
    const TParsed parsed = Parse(text, sep);
    if (!parsed.accepted) {
        if (read)
            Fail("accepted a text outside the grammar", text, sep);
        return 0;
    }

    const std::string plain = WithZeroForALonePoint(parsed.plain);
    double expected = 0.0;
    const char* end = plain.data() + plain.size();
    const auto [ptr, ec] = std::from_chars(plain.data(), end, expected);
    if (ptr != end)
        Fail("the test's own reading is wrong", text, sep);
    if (ec == std::errc::result_out_of_range) {
        // Out of range both ways: too large is refused, too small reads as zero.
        if (std::isinf(std::strtod(plain.c_str(), nullptr))) {
            if (read)
                Fail("accepted a number too large for a double", text, sep);
            return 0;
        }
        expected = plain[0] == '-' ? -0.0 : 0.0;
    }
    if (!read)
        Fail("refused a text of the grammar", text, sep);
    if (std::memcmp(&*read, &expected, sizeof expected) != 0)
        Fail("read a value other than from_chars gives", text, sep);
    return 0;
}
