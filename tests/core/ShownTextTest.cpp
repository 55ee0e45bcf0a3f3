// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include <gtest/gtest.h>

#include "base/ShownText.h"

using namespace quillmar;
using namespace std::string_literals;

namespace {

// The directional formatting characters, by their abbreviations.
const std::string FSI = "\u2068", PDI = "\u2069", RLI = "\u2067", RLE = "\u202B", RLO = "\u202E",
                  PDF = "\u202C";

struct TCase {
    std::string text;
    TLineBreaks breaks;
    std::string shown;
};

} // namespace

// What a renderer is handed: each line isolated, whatever the line opens closed in it and
// whatever it closes that it did not open left out; control characters as marks.
TEST(ShownText, IsolatesEachLineAndMarksControlCharacters) {
    using enum TLineBreaks;
    const TCase cases[] = {
        {"", Marked, ""},
        {"вал №7", Marked, FSI + "вал №7" + PDI},
        // An override left open is closed where the text ends, not where the sheet does.
        {"group " + RLO + "name", Marked, FSI + "group " + RLO + "name" + PDF + PDI},
        // A PDI or PDF of its own cannot end the isolate around it.
        {PDI + PDF + RLO + "x", Marked, FSI + RLO + "x" + PDF + PDI},
        // A PDI ends the embeddings opened inside its isolate, as the algorithm has it.
        {RLI + "a" + RLE + "b" + PDI + "c" + RLI, Marked,
         FSI + RLI + "a" + RLE + "b" + PDF + PDI + "c" + RLI + PDI + PDI},
        // Inside an isolate, a PDF ends only an embedding opened inside it.
        {RLE + RLI + PDF + "x", Marked, FSI + RLE + RLI + "x" + PDI + PDF + PDI},
        {"NUL:\0 ESC:\x1b[31m BEL:\a DEL:\x7f C1:\u0085 tab:\t"s, Marked,
         FSI + "NUL:‹NUL› ESC:‹ESC›[31m BEL:‹BEL› DEL:‹DEL› C1:‹NEL› tab:‹HT›" + PDI},
        {"one\ntwo\r\n\u2029", Marked, FSI + "one‹LF›two‹CR›‹LF›‹U+2029›" + PDI},
        // A note keeps its lines, each isolated apart; an empty line stays empty.
        {"one " + RLO + "\r\ntwo\rthree\u2028four\n\nfive\u0085\tsix", Kept,
         FSI + "one " + RLO + PDF + PDI + "\n" + FSI + "two" + PDI + "\n" + FSI + "three" + PDI +
             "\n" + FSI + "four" + PDI + "\n\n" + FSI + "five" + PDI + "\n" + FSI + "\tsix" + PDI},
        {"\n", Kept, "\n"},
        // Bytes that are no UTF-8: a stray continuation, an overlong form, a surrogate, a cut end.
        {"a\x80 \xC0\xAF \xED\xA0\x80 \xE2\x82", Marked,
         FSI + "a\uFFFD \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD" + PDI},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ShownText(c.text, c.breaks), c.shown) << c.text;
}
