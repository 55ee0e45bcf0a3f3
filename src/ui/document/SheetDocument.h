// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <stop_token>
#include <vector>

#include <QSizeF>
#include <QTextBlock>
#include <QTextDocument>

#include "results/ProcessSheet.h"

class QImage;
class QPainter;
class QString;

// One run's page of the process sheet as rich text laid out on pages of a size. The head is
// laid out from its markup; the note's lines follow a few hundred at a time, each piece laid
// out as it comes (rich text lays out only what is new in a document's own flow, and draws
// only a page's lines), then the tail. The note's box is drawn around its lines page by page:
// a box of rich text (a table cell, a frame) is laid out again whole for each piece and drawn
// whole on each page, which took minutes for a note of 100,000 lines. A long note goes on in
// further documents, each from a page of its own: past a hundred pages or so, rich text's
// positions lose the precision to keep a line from running over a page's end.
class TSheetDocument {
public:
    // Lays the page out with its scheme as the image of that name; false when stop came first,
    // which it hears between two pieces of the note.
    bool LayOut(const quillmar::TSheetPage& page, const quillmar::TLang& lang, QSizeF pageSize,
                const QString& schemeName, const QImage& scheme, const std::stop_token& stop);
    // Lays it out on pages up to MaxShrink times larger when that keeps it on one page: a
    // sheet a few lines taller than the page is drawn a little smaller rather than spill its
    // signatures onto a page of their own. How many times larger, for drawing it smaller.
    double FitOnOnePage();
    int PageCount() const;
    // Draws page p with its top left at the painter's origin, in the layout's pixels.
    void DrawPage(QPainter& painter, int p);

private:
    // One document of the page and the note's lines in it.
    struct TPart {
        std::unique_ptr<QTextDocument> document = std::make_unique<QTextDocument>();
        QTextBlock firstNote, lastNote;
        // Where each page's drawing ends: the top of the first block that rich text laid out
        // from that page but whose lines it moved on to the next.
        std::vector<double> pageEnds;

        void FindPageEnds();
        double PageHeight() const;
        void DrawPage(QPainter& painter, int p);
    };
    TPart& NewPart();

    QSizeF page_;
    std::vector<TPart> parts_;
};
