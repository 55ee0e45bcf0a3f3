// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownText.h"

#include <vector>

#include "Utf8.h"

namespace quillmar {

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t Nel = 0x85;
constexpr char32_t LineSeparator = 0x2028;
constexpr char32_t ParagraphSeparator = 0x2029;
// The explicit directional formatting characters.
constexpr char32_t Pdf = 0x202C; // ends an embedding or an override
constexpr char32_t Fsi = 0x2068; // opens an isolate of the direction its text starts with
constexpr char32_t Pdi = 0x2069; // ends an isolate

bool OpensEmbedding(char32_t c) {
    return c >= 0x202A && c <= 0x202E && c != Pdf; // LRE, RLE, LRO, RLO
}

bool OpensIsolate(char32_t c) {
    return c >= 0x2066 && c <= Fsi; // LRI, RLI, FSI
}

// The abbreviations ISO 6429 gives the control characters, as Unicode's name aliases do.
constexpr std::string_view C0Names[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                        "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                        "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
constexpr std::string_view C1Names[] = {"PAD", "HOP", "BPH", "NBH", "IND", "NEL", "SSA", "ESA",
                                        "HTS", "HTJ", "VTS", "PLD", "PLU", "RI",  "SS2", "SS3",
                                        "DCS", "PU1", "PU2", "STS", "CCH", "MW",  "SPA", "EPA",
                                        "SOS", "SGC", "SCI", "CSI", "ST",  "OSC", "PM",  "APC"};

void AppendMark(std::string& out, char32_t c) {
    out += "‹";
    if (c < 0x20) {
        out += C0Names[c];
    } else if (c == 0x7F) {
        out += "DEL";
    } else if (c >= 0x80 && c <= 0x9F) {
        out += C1Names[c - 0x80];
    } else {
        constexpr char Hex[] = "0123456789ABCDEF";
        out += "U+";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += Hex[(c >> shift) & 0xF];
    }
    out += "›";
}

// One line of the text as it is shown, isolated; what it opens is closed by Close.
class TIsolatedLine {
public:
    explicit TIsolatedLine(std::string& out) : out_(out) {}

    void Add(char32_t c) {
        if (!started_) {
            AppendUtf8(out_, Fsi);
            started_ = true;
        }
        if (OpensEmbedding(c) || OpensIsolate(c)) {
            open_.push_back(OpensIsolate(c));
        } else if (c == Pdf) {
            // Within an isolate only an embedding opened inside it can end.
            if (open_.empty() || open_.back())
                return;
            open_.pop_back();
        } else if (c == Pdi) {
            bool isolated = false;
            for (const bool isolate : open_)
                isolated = isolated || isolate;
            if (!isolated)
                return;
            // It ends the embeddings opened inside its isolate as well.
            while (!open_.back()) {
                AppendUtf8(out_, Pdf);
                open_.pop_back();
            }
            open_.pop_back();
        }
        AppendUtf8(out_, c);
    }

    void Mark(char32_t c) {
        if (!started_) {
            AppendUtf8(out_, Fsi);
            started_ = true;
        }
        AppendMark(out_, c);
    }

    void Close() {
        for (; !open_.empty(); open_.pop_back())
            AppendUtf8(out_, open_.back() ? Pdi : Pdf);
        if (started_)
            AppendUtf8(out_, Pdi);
        started_ = false;
    }

private:
    std::string& out_;
    std::vector<bool> open_; // what the line has opened and not closed; true: an isolate
    bool started_ = false;
};

} // namespace

std::string ShownText(std::string_view text, TLineBreaks breaks) {
    std::string out;
    out.reserve(text.size() + 8);
    TIsolatedLine line(out);
    while (!text.empty()) {
        const auto first = FirstCodePoint(text);
        const char32_t c = first ? first->first : Replacement;
        text.remove_prefix(first ? first->second : 1);
        const bool lineBreak =
            c == '\n' || c == '\r' || c == Nel || c == LineSeparator || c == ParagraphSeparator;
        if (breaks == TLineBreaks::Kept && lineBreak) {
            if (c == '\r' && !text.empty() && text.front() == '\n')
                text.remove_prefix(1);
            line.Close();
            out += '\n';
        } else if (breaks == TLineBreaks::Kept && c == '\t') {
            line.Add(c);
        } else if (IsControl(c) || lineBreak) {
            line.Mark(c);
        } else {
            line.Add(c);
        }
    }
    line.Close();
    return out;
}

} // namespace quillmar
