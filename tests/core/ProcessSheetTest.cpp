// SPDX-License-Identifier: GPL-3.0-or-later
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "results/ProcessSheet.h"
#include "results/RunScheme.h"
#include "tables/Ulangs.h"

using namespace quillmar;
using namespace std::string_literals;

namespace {

// A shaft of 100 by 300 mm, a 4 mm nozzle, the first wire at 3 m/min, 60 rpm, 0.5 mm asked
// and laid at h = 100 mm, α = 45°, V3 = 2 m/min; the default assumptions and a price of 10.
TSetContents Shaft() {
    TTakes take;
    take.D = 100;
    take.L = 300;
    take.d = 4;
    take.MaterialName = "ПП-Нп-14ст";
    take.Recipe.fields.materialIndex = 0;
    take.V1 = 3;
    take.n = 60;
    take.deltaRequired = 0.5;
    take.h = 100;
    take.alpha = 45;
    take.delta = 0.5;
    take.pogreshnost = 0.4;
    take.V2 = 0.3;
    take.V3 = 2;
    take.t = 1.5;
    take.Note = "вал №7 <после наплавки> & проточка";
    TSetContents set;
    set.groups.push_back({"n 50…70 / 10"});
    take.Group = 1;
    set.takes = {take, take};
    set.takes[1].Note.clear();
    TCheckAssumptions priced;
    priced.price = 10;
    for (TTakes& run : set.takes)
        run.Assumptions = priced;
    return set;
}

// The sheet as it is written, gathered.
std::string SheetHtml(const TSetContents& set, const std::vector<std::size_t>& runs,
                      const TLang& lang, std::string_view sep, const TLocalDateTime& date,
                      TSheetScheme scheme = TSheetScheme::Inline) {
    std::string html;
    EXPECT_TRUE(WriteProcessSheet(
        set, runs, lang, sep, date,
        [&html](std::string_view piece) {
            html += piece;
            return true;
        },
        scheme));
    return html;
}

bool Holds(const std::string& html, const std::string& text) {
    return html.find(text) != std::string::npos;
}

} // namespace

// Every figure of the job, the mode, the check and the plan, worked out by hand: π·0.1 m·60 =
// 18.8 m/min; spot 4 + 2·100·tg 45° = 204 mm; pitch 2000 / 60 = 33.3 mm/rev, 0.163 of the
// spot; 0.5 / 0.15 → 4 passes, 8 m/min; wire 2·π·1.6²/4·3000 = 12060 mm³/min, 70 % of it
// 8445, at 7.85 g/cm³ 5.682 kg/h; 12 passes lay 0.5 mm at 16.21 m/min, 51.61 rpm, 12.5 mm a
// turn, 645.1 mm/min, 12·350 / 645.1 = 6.51 min, 0.6165 kg of wire costing 6.17.
TEST(ProcessSheet, HoldsEveryFigureOfTheRun) {
    const auto langs = FillLangs();
    const TSetContents set = Shaft();
    const std::string html = SheetHtml(set, {0}, langs[1], ".", {2026, 3, 5, 9, 30});
    for (const char* figure : {"Process sheet",
                               "Run №1",
                               "n 50…70 / 10",
                               "05.03.2026", // heading
                               ">100<",
                               ">300<",
                               ">4<",
                               "ПП-Нп-14ст",
                               "1.6 mm × 2",
                               ">60<",
                               ">0.5<", // job
                               ">0<",   // allowance
                               ">45<",
                               ">3<",
                               ">0.3<",
                               ">2<",
                               ">1.5<",
                               ">0.4<", // mode
                               "18.8 mpm",
                               "204 mm",
                               "33.3 mm/rev",
                               "0.163",
                               "4, traverse N · V3 = 8 mpm",
                               "thicker than the pass limit", // a flag of the check
                               "12060 mm³/min",
                               "8445 mm³/min",
                               "5.682 kg/h",
                               ">12<",
                               "16.21 mpm",
                               "51.61 rpm",
                               "12.5 mm/rev",
                               "645.1 mm/min",
                               "6.51 min",
                               "0.6165 kg",
                               ">6.17<", // plan
                               "вал №7 &lt;после наплавки&gt; &amp; проточка",
                               "Prepared by",
                               "Checked by"})
        EXPECT_TRUE(Holds(html, figure)) << figure;
    EXPECT_FALSE(Holds(html, "<после")) << "a note is text, never markup";

    const std::string ru = SheetHtml(set, {0}, langs[0], ",", {2026, 3, 5, 9, 30});
    for (const char* figure : {"Технологическая карта", "Расчет №1", "1,6 мм × 2", "18,8 м/мин",
                               "51,61 об/мин", "6,51 мин", "Составил"})
        EXPECT_TRUE(Holds(ru, figure)) << figure;
}

// A page for each run asked for, in that order, a page break before each but the first; no
// script; the scheme inline or as an image the renderer is handed by name.
TEST(ProcessSheet, OnePagePerRunAndTheSchemeEitherWay) {
    const auto langs = FillLangs();
    const TSetContents set = Shaft();
    const std::string html = SheetHtml(set, {1, 0}, langs[1], ".", {});
    EXPECT_LT(html.find("Run №2"), html.find("Run №1"));
    EXPECT_EQ(html.find("page-break-before"), html.rfind("page-break-before"));
    EXPECT_GT(html.find("page-break-before"), html.find("Run №2"));
    EXPECT_FALSE(Holds(html, "<script"));
    EXPECT_NE(html.find("<svg"), html.rfind("<svg"));
    EXPECT_TRUE(Holds(html, "L = 300 mm"));

    const std::string images = SheetHtml(set, {1}, langs[1], ".", {}, TSheetScheme::Image);
    EXPECT_FALSE(Holds(images, "<svg"));
    EXPECT_EQ(SheetSchemeName(1), "scheme-2.svg");
    EXPECT_TRUE(Holds(images, "<img src=\"scheme-2.svg\""));
}

// User text cannot turn the sheet's own texts around, hides no control character and wraps
// however long its words: an override a group name leaves open is closed before the date,
// each line of a note is isolated apart, control characters show as marks.
TEST(ProcessSheet, UserTextIsIsolatedShownAndWrapped) {
    const auto langs = FillLangs();
    TSetContents set = Shaft();
    set.groups[1].series = "\u202Egroup";
    set.takes[0].Note = "NUL:\0 ESC:\x1b\r\n\u2069\u202Eafter a stray PDI\n\nend"s;
    const std::string html = SheetHtml(set, {0}, langs[1], ".", {2027, 1, 4, 9, 30});
    EXPECT_TRUE(Holds(html, "Group: \u2068\u202Egroup\u202C\u2069 &#183; Date: 04.01.2027"));
    EXPECT_TRUE(Holds(html, "<td style=\"overflow-wrap: anywhere;\">\u2068NUL:‹NUL› "
                            "ESC:‹ESC›\u2069<br/>\u2068\u202Eafter a stray "
                            "PDI\u202C\u2069<br/><br/>\u2068end\u2069</td>"));
    EXPECT_TRUE(Holds(html, "<p style=\"margin: 0 0 4pt 0; overflow-wrap: anywhere;\"><b>Run №1"));
    EXPECT_EQ(html.find('\0'), std::string::npos);
    EXPECT_EQ(html.find('\x1b'), std::string::npos);
    const TSheetPage page = SheetPage(set, 0, langs[1], ".", {}, TSheetScheme::Inline, true);
    EXPECT_EQ(page.noteLines.size(), 4u);
    EXPECT_TRUE(SheetPage(set, 1, langs[1], ".", {}, TSheetScheme::Inline, true).noteLines.empty());
}

// The sheet is made as it is written, a page at a time, so that a sheet of any number of runs
// takes the memory of a page; a write that fails or is stopped ends it at the next piece.
TEST(ProcessSheet, WrittenAPageAtATime) {
    const auto langs = FillLangs();
    TSetContents set = Shaft();
    const std::vector<std::size_t> runs(500, 0);
    std::size_t total = 0, largest = 0;
    EXPECT_TRUE(WriteProcessSheet(set, runs, langs[1], ".", {}, [&](std::string_view piece) {
        total += piece.size();
        largest = std::max(largest, piece.size());
        return true;
    }));
    EXPECT_GT(total, 500 * largest);
    EXPECT_LT(largest, std::size_t{64} << 10);

    int asked = 0;
    EXPECT_FALSE(WriteProcessSheet(set, runs, langs[1], ".", {},
                                   [&asked](std::string_view) { return ++asked < 5; }));
    EXPECT_EQ(asked, 5);
}

// The drawing names its figures and keeps inside its frame, a jet wider than it included.
TEST(RunScheme, DrawsTheRunToScaleWithinItsFrame) {
    const auto langs = FillLangs();
    TTakes take = Shaft().takes[0];
    const std::string svg = RunSchemeSvg(take, langs[0], ",");
    for (const char* label : {"D = 100 мм", "L = 300 мм", "h = 100 мм", "α = 45°", "d = 4 мм",
                              "l = 204 мм", "n = 60 об/мин", "V3 = 2 м/мин"})
        EXPECT_TRUE(Holds(svg, label)) << label;
    // 84° spreads 1500 mm wide over a 300 mm part: cut at the frame.
    take.alpha = 84;
    const std::string wide = RunSchemeSvg(take, langs[0], ",");
    EXPECT_TRUE(Holds(wide, "l = 1910 мм")); // as the check writes it
    EXPECT_FALSE(Holds(wide, "=\"-")) << "a coordinate left of the frame";
    // No mode: no jet, no h.
    take.pogreshnost = 100;
    EXPECT_FALSE(Holds(RunSchemeSvg(take, langs[0], ","), "h = "));
}

// Drawn on its own (the window's process sheet hands it to an SVG renderer), the drawing must
// be well-formed XML: a renderer refuses an element that names an attribute twice.
TEST(RunScheme, NamesNoAttributeTwice) {
    const auto langs = FillLangs();
    TTakes take = Shaft().takes[0];
    const std::regex element(R"(<([a-z]+)((?:\s+[a-z:-]+="[^"]*")*)\s*/?>)");
    const std::regex attribute(R"(([a-z:-]+)=")");
    for (const double alpha : {45.0, 84.0}) {
        take.alpha = alpha;
        const std::string svg = RunSchemeSvg(take, langs[1], ".");
        std::size_t elements = 0;
        for (std::sregex_iterator e(svg.begin(), svg.end(), element), end; e != end; ++e) {
            ++elements;
            std::set<std::string> names;
            const std::string attributes = (*e)[2];
            for (std::sregex_iterator a(attributes.begin(), attributes.end(), attribute); a != end;
                 ++a)
                EXPECT_TRUE(names.insert((*a)[1]).second) << (*e)[0];
        }
        EXPECT_GT(elements, 20u);
    }
}
