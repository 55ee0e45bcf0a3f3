// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SheetDocument.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QUrl>

#include "app/QtText.h"

namespace {

// At most this many times smaller, to keep a sheet on one page.
constexpr double MaxShrink = 1.3;
// A piece of a note laid out at once, in lines and in characters: a few milliseconds' work,
// between which a stop is heard.
constexpr std::size_t NoteLinesAtOnce = 200;
constexpr qsizetype NoteCharactersAtOnce = 20000;
// Pages of one document: rich text keeps its lines within its pages for about 120.
constexpr int PartPages = 80;
// The box's rule, layout pixels, and how far inside the page's edge it runs: where rich text
// rules a table's edge, so that the box lines up with the tables above it.
constexpr int Rule = 1;
constexpr int RuleInset = 1;
// Less than any line's height, layout pixels: a line that starts this close to a page's end
// (rich text's positions round to 1/64 of a pixel) starts the next page.
constexpr double Hair = 0.5;

// A line of the note inside its box: the box's rule and room on either side, and above the
// first line and below the last.
QTextBlockFormat NoteLine(bool first) {
    QTextBlockFormat line;
    const int inset = RuleInset + Rule + quillmar::SheetCellPadding;
    line.setLeftMargin(inset);
    line.setRightMargin(inset);
    if (first)
        line.setTopMargin(inset);
    return line;
}

// Where a block of the document's own flow begins, and its first line's top and last line's
// bottom: rich text lays a block's lines out from where it begins.
double Position(const QTextBlock& block) {
    return block.layout()->position().y();
}

double FirstLineTop(const QTextBlock& block) {
    return Position(block) + block.layout()->lineAt(0).y();
}

double LastLineBottom(const QTextBlock& block) {
    const QTextLine last = block.layout()->lineAt(block.layout()->lineCount() - 1);
    return Position(block) + last.y() + last.height();
}

} // namespace

TSheetDocument::TPart& TSheetDocument::NewPart() {
    TPart& part = parts_.emplace_back();
    QFont font(Q(std::string(quillmar::SheetFontFamily)));
    font.setPointSizeF(quillmar::SheetFontPoints);
    part.document->setDefaultFont(font);
    part.document->setDocumentMargin(0);
    part.document->setPageSize(page_);
    return part;
}

bool TSheetDocument::LayOut(const quillmar::TSheetPage& page, const quillmar::TLang& lang,
                            QSizeF pageSize, const QString& schemeName, const QImage& scheme,
                            const std::stop_token& stop) {
    page_ = pageSize;
    parts_.clear();
    TPart* part = &NewPart();
    part->document->addResource(QTextDocument::ImageResource, QUrl(schemeName), scheme);
    part->document->setHtml(Q(quillmar::SheetDocumentStart(lang) + page.head +
                              std::string(quillmar::SheetDocumentEnd)));
    QTextCursor cursor(part->document.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock(NoteLine(true), QTextCharFormat());
    part->firstNote = cursor.block();
    // An empty note keeps a line's room, as the sheet's HTML gives it.
    if (page.noteLines.empty())
        cursor.insertText(QString(QChar::Nbsp));
    // A piece in one insertion, its line breaks making the blocks: a block inserted at a time
    // costs a pass over the document.
    QString piece;
    bool fresh = true; // the cursor's block holds no line yet
    for (std::size_t i = 0; i < page.noteLines.size(); ++i) {
        if (!fresh)
            piece += QLatin1Char('\n');
        piece += Q(page.noteLines[i]);
        fresh = false;
        const bool lastLine = i + 1 == page.noteLines.size();
        if (i == 0 && !lastLine) {
            // The first line's block alone keeps the room above it.
            cursor.insertText(piece);
            piece.clear();
            cursor.insertBlock(NoteLine(false), QTextCharFormat());
            fresh = true;
            continue;
        }
        if (!lastLine && (i + 1) % NoteLinesAtOnce != 0 && piece.size() < NoteCharactersAtOnce)
            continue;
        if (stop.stop_requested())
            return false;
        cursor.insertText(piece);
        piece.clear();
        // Laid out now, this piece alone, rather than all at once when the pages are counted.
        if (lastLine || part->document->pageCount() < PartPages)
            continue;
        part->lastNote = cursor.block();
        part = &NewPart();
        cursor = QTextCursor(part->document.get());
        cursor.setBlockFormat(NoteLine(false));
        cursor.setCharFormat(QTextCharFormat());
        part->firstNote = cursor.block();
        fresh = true;
    }
    QTextBlockFormat last;
    last.setBottomMargin(Rule + quillmar::SheetCellPadding);
    cursor.mergeBlockFormat(last);
    part->lastNote = cursor.block();
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertHtml(Q(page.tail));
    return !stop.stop_requested();
}

double TSheetDocument::FitOnOnePage() {
    QTextDocument& document = *parts_.front().document;
    // A sheet of more pages than that can never be kept on one.
    if (parts_.size() > 1 || PageCount() == 1 || PageCount() > std::ceil(MaxShrink))
        return 1.0;
    double fit = 1.0;
    // Wider pages wrap less, so each try needs less than the height alone says.
    for (int tries = 0; tries < 4 && PageCount() > 1 && fit < MaxShrink; ++tries) {
        const double height = document.documentLayout()->documentSize().height();
        fit = std::min(MaxShrink, std::max(fit * 1.02, height / page_.height()));
        document.setPageSize(page_ * fit);
    }
    if (PageCount() == 1)
        return fit;
    document.setPageSize(page_);
    return 1.0;
}

int TSheetDocument::PageCount() const {
    int pages = 0;
    for (const TPart& part : parts_)
        pages += part.document->pageCount();
    return pages;
}

void TSheetDocument::DrawPage(QPainter& painter, int p) {
    for (TPart& part : parts_) {
        if (p < part.document->pageCount()) {
            part.DrawPage(painter, p);
            return;
        }
        p -= part.document->pageCount();
    }
}

double TSheetDocument::TPart::PageHeight() const {
    // As rich text counts it, in 64ths of a pixel cut short: a page's own height would drift
    // from its pages by a pixel every hundred of them.
    return std::floor(document->pageSize().height() * 64) / 64;
}

void TSheetDocument::TPart::FindPageEnds() {
    const double height = PageHeight();
    pageEnds.assign(static_cast<std::size_t>(document->pageCount()), 0);
    for (std::size_t p = 0; p < pageEnds.size(); ++p)
        pageEnds[p] = static_cast<double>(p + 1) * height;
    // Rich text moves a line that does not fit on to the next page, its block left where it
    // began: drawn with this page, that block would stand in its text too, clipped away.
    for (QTextBlock block = firstNote; block.isValid(); block = block.next()) {
        const auto at = static_cast<std::size_t>(Position(block) / height);
        if (at < pageEnds.size() && FirstLineTop(block) >= pageEnds[at] - Hair)
            pageEnds[at] = std::min(pageEnds[at], Position(block));
        if (block == lastNote)
            break;
    }
}

void TSheetDocument::TPart::DrawPage(QPainter& painter, int p) {
    if (pageEnds.size() != static_cast<std::size_t>(document->pageCount()))
        FindPageEnds();
    const double width = document->pageSize().width();
    const double pageTop = p * PageHeight();
    const double end = pageEnds[static_cast<std::size_t>(p)];
    painter.save();
    painter.translate(0, -pageTop);
    // Rich text draws what touches the rectangle; a hair short of the next line, it does not.
    document->drawContents(&painter, QRectF(0, pageTop, width, end - pageTop - Hair));
    // The note's box, closed on each page it runs over.
    const double room = quillmar::SheetCellPadding;
    const double top = std::max(pageTop, FirstLineTop(firstNote) - room);
    const double bottom = std::min(end, LastLineBottom(lastNote) + room);
    if (top < bottom) {
        painter.setPen(QPen(QColor(Q(std::string(quillmar::SheetRuleColour))), Rule));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(RuleInset + Rule / 2.0, top, width - 2 * RuleInset - Rule, bottom - top));
    }
    painter.restore();
}
