// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageInput.h"

#include <string_view>

#include "tables/LangCodes.h"

namespace quillmar::web {

namespace {

using emscripten::val;

// Undefined and null both count as an option left out; an empty text, 0 or false counts as given
// and is read.
bool Given(const val& value) {
    return !value.isUndefined() && !value.isNull();
}

// A value as its text; a number a script passes reads as JavaScript writes it.
std::string Text(const val& value) {
    return value.isString() ? value.as<std::string>() : value.call<std::string>("toString");
}

} // namespace

std::variant<TPageInput, std::string> ReadPageInput(const val& input, std::size_t materialCount) {
    TPageInput in;
    const std::pair<const char*, std::string TFieldTexts::*> fields[] = {
        {"diameter", &TFieldTexts::diameter},
        {"length", &TFieldTexts::length},
        {"nozzle", &TFieldTexts::nozzle},
        {"rpm", &TFieldTexts::rpm},
        {"thickness", &TFieldTexts::thickness},
        {"h-from", &TFieldTexts::hFrom},
        {"h-to", &TFieldTexts::hTo},
        {"alpha-from", &TFieldTexts::alphaFrom},
        {"alpha-to", &TFieldTexts::alphaTo},
    };
    // An option left out keeps the default TFieldTexts gives it. The texts are stored unparsed, so
    // a malformed number passes through here without a message.
    for (const auto& [key, member] : fields)
        if (const val value = input[key]; Given(value))
            in.fields.*member = Text(value);

    const val material = input["material"];
    const val velocity = input["velocity"];
    // Tested before either is read, so giving both is refused even when each would be valid alone.
    if (Given(material) && Given(velocity))
        return std::string("material and velocity exclude each other");
    if (Given(velocity)) {
        // No table row is chosen: -1 goes with the velocity's text, which is carried on as typed.
        in.fields.materialIndex = -1;
        in.fields.materialText = Text(velocity);
    } else if (Given(material)) {
        const std::string row = Text(material);
        std::size_t index = 0;
        // Three characters at most, so an accepted index stays below 1000 and fits an int. "12"
        // gives 1 * 10 + 2 = 12. After a character that is no digit the sum is meaningless, but
        // digits stays false and the index is never used.
        bool digits = !row.empty() && row.size() < 4;
        for (const char c : row) {
            digits = digits && c >= '0' && c <= '9';
            index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        // Rows count from 0: with 5 materials "4" and "004" are accepted, "5" is refused.
        if (!digits || index >= materialCount)
            return "material: expects a row from 0 to " + std::to_string(materialCount - 1);
        in.fields.materialIndex = static_cast<int>(index);
    }

    if (const val lang = input["lang"]; Given(lang)) {
        const auto index = LangIndexOf(Text(lang));
        if (!index)
            return std::string("lang: expects ru or en");
        in.langIndex = *index;
    }
    // Left out, the separator stays the one TLocaleFormat starts with.
    if (const val sep = input["decimal-separator"]; Given(sep)) {
        in.locale.decimalSeparator = Text(sep);
        if (in.locale.decimalSeparator != "." && in.locale.decimalSeparator != ",")
            return std::string("decimal-separator: expects . or ,");
    }
    return in;
}

TLocalDateTime ReadStamp(const val& time) {
    // With no time given the stamp is a default TLocalDateTime, and no member of the value is
    // read.
    if (!Given(time))
        return {};
    return {time["year"].as<int>(), time["month"].as<int>(), time["day"].as<int>(),
            time["hour"].as<int>(), time["minute"].as<int>()};
}

} // namespace quillmar::web
