// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SheetPdf.h"

#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgRenderer>

#include "app/QtText.h"
#include "base/FileReplace.h"
#include "document/SheetDocument.h"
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

// Hands what a writer writes on to the safe file writer as it comes, so that a PDF of any
// size is never held whole.
class TPutDevice : public QIODevice {
public:
    explicit TPutDevice(const quillmar::TBytePut& put) : put_(put) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        return put_(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
    }

private:
    const quillmar::TBytePut& put_;
};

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
    // A print stopped is abandoned where the print system can abandon it.
    const auto abandon = [&] {
        if (auto* printer = dynamic_cast<QPrinter*>(&device))
            printer->abort();
        painter.end();
        return false;
    };
    const double scale = device.logicalDpiX() / LayoutDpi;
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QSizeF page(paint.width() / scale, paint.height() / scale);
    bool first = true;
    for (const std::size_t index : job.runs) {
        if (stop.stop_requested())
            return abandon();
        TSheetDocument sheet;
        // Each run's page is a document of its own, so each is its document's first.
        if (!sheet.LayOut(quillmar::SheetPage(*job.set, index, job.lang, job.decimalSeparator,
                                              job.date, quillmar::TSheetScheme::Image, true),
                          job.lang, page, Q(quillmar::SheetSchemeName(index)),
                          SchemeImage(job.set->takes.at(index), job), stop))
            return abandon();
        const double fit = sheet.FitOnOnePage();
        for (int p = 0; p < sheet.PageCount(); ++p) {
            if (stop.stop_requested())
                return abandon();
            if (!first)
                device.newPage();
            first = false;
            painter.save();
            painter.scale(scale / fit, scale / fit);
            sheet.DrawPage(painter, p);
            painter.restore();
        }
    }
    return painter.end();
}

std::optional<quillmar::TFileError> SaveSheetPdf(const std::filesystem::path& path,
                                                 const TSheetJob& job, std::stop_token stop) {
    // A sheet that cannot be drawn abandons the write as a stop does, which leaves the file as
    // it was.
    std::stop_source abandon;
    const std::stop_callback follow(stop, [&abandon] { abandon.request_stop(); });
    bool drawn = false;
    const auto error = quillmar::WriteFileReplacing(
        path,
        [&](const quillmar::TBytePut& put) {
            TPutDevice out(put);
            QPdfWriter writer(&out);
            writer.setPageLayout(SheetPageLayout());
            writer.setTitle(Q(job.lang.Sheet[quillmar::TSheetText::Title]));
            writer.setCreator(QStringLiteral("Quillmar"));
            drawn = DrawSheet(job, writer, abandon.get_token());
            if (!drawn)
                abandon.request_stop();
        },
        abandon.get_token());
    if (!drawn && !stop.stop_requested())
        return quillmar::TFileError{0, job.lang.Sheet[quillmar::TSheetText::DrawFailed]};
    return error;
}
