// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SheetPdf.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>

#include "app/QtText.h"
#include "base/FileReplace.h"
#include "results/ProcessSheet.h"
#include "results/RunScheme.h"

namespace {

// Rich text lays a page out in CSS pixels; the device draws it scaled to its resolution.
constexpr double LayoutDpi = 96.0;
// The scheme as a picture this many times the pixels it takes on the page: sharp in print.
constexpr int SchemeOversampling = 4;
constexpr double SheetMarginMm = 12.0;
// At most this many times smaller, to keep a sheet on one page.
constexpr double MaxShrink = 1.3;

QImage SchemeImage(const quillmar::TTakes& take, const TSheetJob& job) {
    QSvgRenderer svg(
        QByteArray::fromStdString(quillmar::RunSchemeSvg(take, job.lang, job.decimalSeparator)));
    QImage image(quillmar::RunSchemeWidth * SchemeOversampling,
                 quillmar::RunSchemeHeight * SchemeOversampling, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    return image;
}

// Lays document out on pages of this size, or up to MaxShrink times larger when that keeps it
// on one page: a sheet a few lines taller than the page is drawn a little smaller rather than
// spill its signatures onto a page of their own. How many times larger, for drawing it smaller.
double FitOnOnePage(QTextDocument& document, QSizeF page) {
    double fit = 1.0;
    document.setPageSize(page);
    // Wider pages wrap less, so each try needs less than the height alone says.
    for (int tries = 0; tries < 4 && document.pageCount() > 1 && fit < MaxShrink; ++tries) {
        const double height = document.documentLayout()->documentSize().height();
        fit = std::min(MaxShrink, std::max(fit * 1.02, height / page.height()));
        document.setPageSize(page * fit);
    }
    return fit;
}

} // namespace

QPageLayout SheetPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(SheetMarginMm, SheetMarginMm, SheetMarginMm, SheetMarginMm),
                       QPageLayout::Millimeter);
}

bool DrawSheet(const TSheetJob& job, QPagedPaintDevice& device, const std::stop_token& stop) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = device.logicalDpiX() / LayoutDpi;
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QSizeF page(paint.width() / scale, paint.height() / scale);
    bool first = true;
    for (const std::size_t index : job.runs) {
        if (stop.stop_requested())
            return false;
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setHtml(
            Q(quillmar::ProcessSheetHtml(*job.set, {index}, job.lang, job.decimalSeparator,
                                         job.date, quillmar::TSheetScheme::Image)));
        document.addResource(QTextDocument::ImageResource,
                             QUrl(Q(quillmar::SheetSchemeName(index))),
                             SchemeImage(job.set->takes.at(index), job));
        const double fit = FitOnOnePage(document, page);
        const double pageHeight = page.height() * fit;
        for (int p = 0; p < document.pageCount(); ++p) {
            if (!first)
                device.newPage();
            first = false;
            painter.save();
            painter.scale(scale / fit, scale / fit);
            painter.translate(0, -p * pageHeight);
            document.drawContents(&painter, QRectF(QPointF(0, p * pageHeight), page * fit));
            painter.restore();
        }
    }
    return painter.end();
}

std::optional<quillmar::TFileError> SaveSheetPdf(const std::filesystem::path& path,
                                                 const TSheetJob& job, std::stop_token stop) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(SheetPageLayout());
        writer.setTitle(Q(job.lang.Sheet[quillmar::TSheetText::Title]));
        writer.setCreator(QStringLiteral("Quillmar"));
        if (!DrawSheet(job, writer, stop) && !stop.stop_requested())
            return quillmar::TFileError{0, job.lang.Sheet[quillmar::TSheetText::DrawFailed]};
    }
    return quillmar::WriteFileReplacing(path, std::string_view(pdf.constData(), pdf.size()),
                                        std::move(stop));
}
