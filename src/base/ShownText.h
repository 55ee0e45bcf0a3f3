// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quillmar {

// Whether user text is shown on lines of its own (a note), or on one line (a name, a title, a
// cell), where a line break is a control character like any other.
enum class TLineBreaks { Kept, Marked };

// User text (a note, a group name, what a file holds) made safe to show as plain text beside
// the program's own texts, in any renderer:
// - each control character shows as a mark of its abbreviation ("‹NUL›", "‹ESC›", "‹DEL›";
//   U+2028 and U+2029 as "‹U+2028›"), so that nothing of it is invisible or acts on what is
//   shown. With Kept, the line breaks (LF, CR LF, CR, NEL, U+2028, U+2029) end lines instead,
//   each written as LF, and a tab stays white space.
// - Each line is isolated from the texts around it: it stands between FSI and PDI, which take
//   its direction from its first strong letter; the embeddings, overrides and isolates it
//   opens are closed at its end, and a closing that matches nothing it opened is left out.
//   So no character of it turns the program's texts around it ("Date: 04.01.2027" never
//   reads "7202.10.40 :etaD"), while within the line it reads as it was written.
// - A byte that is no part of well-formed UTF-8 shows as U+FFFD.
// An empty text, or an empty line, stays empty.
std::string ShownText(std::string_view text, TLineBreaks breaks = TLineBreaks::Marked);

} // namespace quillmar
