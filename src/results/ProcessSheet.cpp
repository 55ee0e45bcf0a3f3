// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessSheet.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "RunGroup.h"
#include "RunScheme.h"
#include "TakeCheck.h"
#include "base/Markup.h"
#include "base/ShownText.h"
#include "solver/BestModeText.h"
#include "solver/ModeCheckText.h"
#include "solver/NumberText.h"
#include "solver/ProcessPlan.h"
#include "solver/ProcessPlanText.h"
#include "tables/TextPattern.h"

namespace quillmar {

namespace {

// How wide the scheme shows: beside the job and the mode on a portrait A4 page.
constexpr int SchemeWidth = 384;

// Every table of the sheet: ruled in the sheet's colour, the room of a box inside each cell.
std::string TableStart() {
    // Builds the process sheet as HTML. WriteProcessSheet passes the document's start, a page for
    // each requested run and the document's end through put, and stops at the first refusal.
    // SheetPage makes a page: PageHead joins the job, mode, scheme, check and plan sections, the
    // note is split into lines, and Signatures closes it. The sections collect their pairs in
    // TRows, which escapes the keys but takes the values given to Add as finished markup.
    return "<table border=\"1\" cellspacing=\"0\" cellpadding=\"" +
           std::to_string(SheetCellPadding) +
           "\" width=\"100%\" style=\"border-collapse: collapse; "
           "border-color: " +
           std::string(SheetRuleColour) + ";\">\n";
}
// What holds user text: a word of it longer than the line breaks where it must, in a browser
// as in Qt, rather than widen the page (Chromium's print shrank the page to 67 % for one).
constexpr std::string_view Wrapping = "overflow-wrap: anywhere;";
// Heading, Warning and Small only open an element. Whoever uses one appends the text, escaped, and
// then the closing tag: h2, span or p.
constexpr std::string_view Heading = "<h2 style=\"font-size: 11pt; margin: 8pt 0 3pt 0;\">";
constexpr std::string_view Warning = "<span style=\"color: #b00000; font-weight: bold;\">";
constexpr std::string_view Small = "<p style=\"font-size: 8pt; font-style: italic; margin: 0 0 "
                                   "3pt 0;\">";

std::string DateText(const TLocalDateTime& date) {
    // Ten characters in the usual case; snprintf cuts a longer text at fifteen rather than write
    // past the array.
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

// Rows of a key and its value; a value's markup is its own, keys are escaped here.
class TRows {
public:
    // Html writes valueMarkup as it stands, so any plain text in it must be escaped before the
    // call. Text does that for values without markup.
    void Add(const std::string& key, std::string valueMarkup) {
        rows_.emplace_back(key, std::move(valueMarkup));
    }
    void Text(const std::string& key, const std::string& value) { Add(key, Escaped(value)); }
    std::string Html() const {
        // Rows come out in the order they were added, so the order of calls in a section is the
        // order on paper.
        std::string out = TableStart();
        for (const auto& [key, value] : rows_)
            out += "<tr><td width=\"45%\">" + Escaped(key) + "</td><td>" + value + "</td></tr>\n";
        return out + "</table>\n";
    }

private:
    std::vector<std::pair<std::string, std::string>> rows_;
};

std::string Section(const std::string& title) {
    return std::string(Heading) + Escaped(title) + "</h2>\n";
}

std::string JobHtml(const TTakes& take, const TCheckAssumptions& a, const TLang& lang,
                    std::string_view sep) {
    const auto& col = lang.TableColumns;
    const auto& S = lang.Sheet;
    TRows rows;
    rows.Text(col[TTableColumn::D], Fmt(take.D, sep));
    rows.Text(col[TTableColumn::L], Fmt(take.L, sep));
    rows.Text(col[TTableColumn::d], Fmt(take.d, sep));
    // A dash stands in for an empty name, so the cell does not look forgotten.
    rows.Text(col[TTableColumn::Material], take.MaterialName.empty() ? "—" : take.MaterialName);
    // The pattern gets the wire's diameter first and the number of wires second; the text of every
    // language has to count on that order.
    rows.Text(
        S[TSheetText::WireKey],
        FillPattern(S[TSheetText::WireValue], {Fmt(a.wireDiameter, sep), std::to_string(a.wires)}));
    rows.Text(col[TTableColumn::n], Fmt(take.n, sep));
    rows.Text(col[TTableColumn::RequiredThickness], Fmt(take.deltaRequired, sep));
    rows.Text(S[TSheetText::AllowanceKey], Fmt(a.allowance, sep));
    return Section(S[TSheetText::Job]) + rows.Html();
}

std::string ModeHtml(const TTakes& take, const TLang& lang, std::string_view sep) {
    const std::string title = Section(lang.Sheet[TSheetText::Mode]);
    // A mode that was not accepted gets a sentence under the same heading, and none of its figures
    // reach the page.
    if (!ModeAccepted(BestOf(take)))
        return title + "<p>" + Escaped(lang.ModeCheck[TModeCheckText::NoMode]) + "</p>\n";
    const auto& col = lang.TableColumns;
    const TBestModeTexts best = BestModeTexts(BestOf(take), sep);
    TRows rows;
    rows.Text(col[TTableColumn::h], best.h);
    rows.Text(col[TTableColumn::Alpha], best.alpha);
    // V1 is not among the best mode's texts, so it is formatted here from the run, with the same
    // separator.
    rows.Text(col[TTableColumn::V1], Fmt(take.V1, sep));
    rows.Text(col[TTableColumn::V2], best.V2);
    rows.Text(col[TTableColumn::V3], best.V3);
    rows.Text(col[TTableColumn::Time], best.t);
    rows.Text(col[TTableColumn::ComputedThickness], best.delta);
    rows.Text(col[TTableColumn::Error], best.pogreshnost);
    return title + rows.Html();
}

std::string CheckHtml(const TTakes& take, const TLang& lang, std::string_view sep) {
    const auto& M = lang.ModeCheck;
    std::string out = Section(M[TModeCheckText::Title]);
    const TModeCheck check = TakeCheck(take);
    // Without an accepted check there are no rows to show: the reason takes their place, and the
    // source line is left out as well.
    if (!check.accepted)
        return out + "<p>" + Escaped(NoCheckText(check, lang)) + "</p>\n";
    out += std::string(Small) + Escaped(M[TModeCheckText::Source]) + "</p>\n";
    TRows rows;
    for (const TCheckRow& row : CheckRows(check, lang, sep)) {
        // The value and the range are escaped separately, before the span is put around the
        // second; escaping the joined text would show the tags as words.
        std::string value = Escaped(row.value);
        if (!row.outOfRange.empty())
            value += " " + std::string(Warning) + "— " + Escaped(M[TModeCheckText::OutOfRange]) +
                     ": " + Escaped(row.outOfRange) + "</span>";
        rows.Add(row.key, std::move(value));
    }
    return out + rows.Html();
}

std::string PlanHtml(const TTakes& take, const TLang& lang, std::string_view sep) {
    std::string out = Section(lang.Plan[TPlanText::Title]);
    const TProcessPlan plan = TakePlan(take);
    out += std::string(Small) + Escaped(lang.Plan[TPlanText::Source]) + "</p>\n";
    // The notice does not depend on the rows: a plan may have a notice, rows, or both.
    if (const std::string notice = PlanNotice(plan, lang, sep); !notice.empty())
        out += "<p>" + std::string(Warning) + Escaped(notice) + "</span></p>\n";
    const std::vector<TPlanRow> planRows = PlanRows(plan, lang, sep);
    // Ends here rather than print an empty ruled table.
    if (planRows.empty())
        return out;
    TRows rows;
    // Each value is escaped on either branch, since Add takes markup; a warning row only gains the
    // coloured span around it.
    for (const TPlanRow& row : planRows)
        rows.Add(row.key, row.warning ? std::string(Warning) + Escaped(row.value) + "</span>"
                                      : Escaped(row.value));
    return out + rows.Html();
}

std::string PageHead(const TSetContents& set, std::size_t index, const TLang& lang,
                     std::string_view sep, const TLocalDateTime& date, TSheetScheme scheme,
                     bool first) {
    // at throws std::out_of_range for an index outside the set, before anything of the page is
    // made.
    const TTakes& take = set.takes.at(index);
    const TCheckAssumptions& a = take.Assumptions.Get();
    const auto& S = lang.Sheet;
    // A run whose group number is outside the set gets a default group, so its page can still be
    // made. The conditional yields a temporary, which the reference keeps alive until the function
    // returns.
    const TRunGroup& group = take.Group < set.groups.size() ? set.groups[take.Group] : TRunGroup{};
    std::string out = "<h1 style=\"font-size: 15pt; margin: 0 0 3pt 0;";
    // Closes the style attribute left open above. The first page gets no break, or the document
    // could begin with a blank sheet.
    out += first ? "\">" : " page-break-before: always;\">";
    out += Escaped(S[TSheetText::Title]) + "</h1>\n";
    // ShownText works on the group's raw name and Escaped comes after it, so that the text
    // actually shown is what gets escaped. The run's number counts from one, so index 0 reads 1.
    out += "<p style=\"margin: 0 0 4pt 0; " + std::string(Wrapping) + "\"><b>" +
           Escaped(FillPattern(S[TSheetText::RunHeading], {std::to_string(index + 1)})) +
           "</b> &#183; " + Escaped(S[TSheetText::Group]) + ": " +
           Escaped(ShownText(GroupName(group, lang))) + " &#183; " + Escaped(S[TSheetText::Date]) +
           ": " + DateText(date) + "</p>\n";
    // The job and the mode beside the scheme.
    out += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>\n"
           "<td width=\"46%\" valign=\"top\" style=\"padding-right: 8pt;\">\n" +
           JobHtml(take, a, lang, sep) + ModeHtml(take, lang, sep) +
           "</td>\n<td width=\"54%\" valign=\"top\">\n" + Section(S[TSheetText::Scheme]);
    // The image's height is multiplied before it is divided, as these are integers: a drawing 400
    // wide and 300 high would give 384 * 300 / 400 = 288, while 300 / 400 first would give 0.
    if (scheme == TSheetScheme::Inline)
        out += RunSchemeSvg(take, lang, sep, SchemeWidth);
    else
        // A block of its own: Qt's rich text would put an image straight after the heading
        // on the heading's line.
        out += "<p style=\"margin: 0;\"><img src=\"" + SheetSchemeName(index) + "\" width=\"" +
               std::to_string(SchemeWidth) + "\" height=\"" +
               std::to_string(SchemeWidth * RunSchemeHeight / RunSchemeWidth) + "\" alt=\"" +
               Escaped(S[TSheetText::Scheme]) + "\"/></p>";
    out += "</td>\n</tr></table>\n";
    out += CheckHtml(take, lang, sep);
    out += PlanHtml(take, lang, sep);
    // The head stops at the note's heading; the box and its lines are added by whoever lays out
    // the page, here PutPage.
    return out + Section(S[TSheetText::Note]);
}

// Room to sign by hand.
std::string Signatures(const TLang& lang) {
    std::string out = "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" "
                      "style=\"margin-top: 14pt;\"><tr>\n";
    // Both cells are in one row at half the width each, so the two places to sign stand side by
    // side.
    for (const TSheetText who : {TSheetText::PreparedBy, TSheetText::CheckedBy})
        out += "<td width=\"50%\">" + Escaped(lang.Sheet[who]) +
               " ______________________ &#160; ____________</td>\n";
    return out + "</tr></table>\n";
}

// The page as HTML, its note in a box, a line at a time.
bool PutPage(const TSheetPage& page, const TBytePut& put) {
    // The || chain stops at the first piece put refuses, so nothing is sent after a failed write.
    if (!put(page.head) || !put(TableStart() + "<tr><td style=\"" + std::string(Wrapping) + "\">"))
        return false;
    // A no-break space gives the box of an empty note a line, so that it does not collapse.
    if (page.noteLines.empty() && !put("&#160;"))
        return false;
    // The break goes before each line but the first, so three lines get two breaks, and an empty
    // line within the note still shows as a blank one.
    for (std::size_t i = 0; i < page.noteLines.size(); ++i)
        if ((i > 0 && !put("<br/>")) || !put(Escaped(page.noteLines[i])))
            return false;
    return put("</td></tr>\n</table>\n") && put(page.tail);
}

} // namespace

std::string SheetSchemeName(std::size_t index) {
    return "scheme-" + std::to_string(index + 1) + ".svg";
}

TSheetPage SheetPage(const TSetContents& set, std::size_t index, const TLang& lang,
                     std::string_view sep, const TLocalDateTime& date, TSheetScheme scheme,
                     bool first) {
    TSheetPage page{PageHead(set, index, lang, sep, date, scheme, first), {}, Signatures(lang)};
    const std::string note = ShownText(set.takes.at(index).Note, TLineBreaks::Kept);
    // An empty note gives no lines. Otherwise the test is <= so that a break at the end still
    // yields its empty last line: "a\n" has size 2, gives "a" with from going to 2, then an empty
    // piece, and stops at 3.
    for (std::size_t from = 0; !note.empty() && from <= note.size();) {
        const std::size_t end = std::min(note.find('\n', from), note.size());
        page.noteLines.push_back(note.substr(from, end - from));
        from = end + 1;
    }
    return page;
}

std::string SheetDocumentStart(const TLang& lang) {
    // The font size is written with a point whatever separator the user has, because CSS does not
    // accept a decimal comma.
    return "<!DOCTYPE html>\n<html lang=\"" + Escaped(lang.Code) +
           "\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" +
           Escaped(lang.Sheet[TSheetText::Title]) +
           "</title>\n<style>@page { size: A4; margin: 12mm; }</style>\n</head>\n<body "
           "style=\"font-family: " +
           std::string(SheetFontFamily) + "; font-size: " + Fmt(SheetFontPoints, ".") + "pt;\">\n";
}

bool WriteProcessSheet(const TSetContents& set, const std::vector<std::size_t>& runs,
                       const TLang& lang, std::string_view sep, const TLocalDateTime& date,
                       const TBytePut& put, TSheetScheme scheme) {
    if (!put(SheetDocumentStart(lang)))
        return false;
    // The place in runs, not the run's index, decides which page is first: for {4, 1} run 5 opens
    // the document and run 2 begins a new paper page. Without runs the document has a start and an
    // end only.
    for (std::size_t k = 0; k < runs.size(); ++k)
        if (!PutPage(SheetPage(set, runs[k], lang, sep, date, scheme, k == 0), put))
            return false;
    return put(SheetDocumentEnd);
}

} // namespace quillmar
