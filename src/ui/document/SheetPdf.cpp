// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SheetPdf.h"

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
#include "results/FileReplace.h"
#include "results/ProcessSheet.h"
#include "results/RunScheme.h"

namespace {

// Rich text lays a page out in CSS pixels; the device draws it scaled to its resolution.
constexpr double LayoutDpi = 96.0;
// The scheme as a picture this many times the pixels it takes on the page: sharp in print.
constexpr int SchemeOversampling = 4;
constexpr double SheetMarginMm = 12.0;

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

} // namespace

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
        document.setPageSize(page);
        document.addResource(QTextDocument::ImageResource,
                             QUrl(Q(quillmar::SheetSchemeName(index))),
                             SchemeImage(job.set->takes.at(index), job));
        document.setHtml(
            Q(quillmar::ProcessSheetHtml(*job.set, {index}, job.lang, job.decimalSeparator,
                                         job.date, quillmar::TSheetScheme::Image)));
        for (int p = 0; p < document.pageCount(); ++p) {
            if (!first)
                device.newPage();
            first = false;
            painter.save();
            painter.scale(scale, scale);
            painter.translate(0, -p * page.height());
            document.drawContents(&painter, QRectF(QPointF(0, p * page.height()), page));
            painter.restore();
        }
    }
    return painter.end();
}

std::optional<std::string> SaveSheetPdf(const std::filesystem::path& path, const TSheetJob& job,
                                        std::stop_token stop) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                        QMarginsF(SheetMarginMm, SheetMarginMm, SheetMarginMm, SheetMarginMm),
                        QPageLayout::Millimeter));
        writer.setTitle(Q(job.lang.Sheet[quillmar::TSheetText::Title]));
        writer.setCreator(QStringLiteral("Quillmar"));
        if (!DrawSheet(job, writer, stop) && !stop.stop_requested())
            return job.lang.Sheet[quillmar::TSheetText::DrawFailed];
    }
    return quillmar::WriteFileReplacing(path, std::string_view(pdf.constData(), pdf.size()),
                                        std::move(stop));
}
