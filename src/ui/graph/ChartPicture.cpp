// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/ChartPicture.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

#include "graph/BmpWriter.h"
#include "graph/JpegWriter.h"

namespace {

// Turns the chart a view shows into the bytes of a picture file. EncodeChart chooses the path by
// format: the raster formats share one grab of the view, brought to its size by ShownImage, while
// SVG has the view render its scene again through a painter. Success is nullopt with the bytes
// filled in, and an encoder's failure is its message.
constexpr int JpegQuality = 100;

// What the view shows on screen, at its own size in pixels even on a high-density screen.
QImage ShownImage(QChartView& view) {
    QImage shot = view.grab().toImage();
    // A grab comes in device pixels: at a pixel ratio of 2, a view of 400 by 300 gives 800 by 600,
    // scaled back here to 400 by 300.
    if (shot.size() != view.size())
        shot = shot.scaled(view.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return shot;
}

std::optional<std::string> EncodePng(const QImage& image, std::string& bytes) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image))
        return writer.errorString().toStdString();
    // Reached only after a successful write, so a failure leaves the caller's bytes as they were.
    bytes = data.toStdString();
    return std::nullopt;
}

std::string EncodeSvg(QChartView& view) {
    QByteArray data;
    QBuffer buffer(&data);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(view.size());
    generator.setViewBox(QRect(QPoint(), view.size()));
    // Sized in millimetres at 96 pixels an inch, as browsers and editors read them.
    generator.setResolution(96);
    generator.setTitle(view.chart()->title());
    generator.setDescription(QString());
    QPainter painter(&generator);
    painter.setRenderHints(view.renderHints());
    view.render(&painter);
    // The generator completes its document when painting ends, so data must not be read before
    // this.
    painter.end();
    return data.toStdString();
}

} // namespace

std::optional<std::string> EncodeChart(QChartView& view, TPictureFormat format,
                                       std::string& bytes) {
    switch (format) {
    case TPictureFormat::Jpeg:
        return EncodeJpeg(ShownImage(view), JpegQuality, bytes);
    case TPictureFormat::Bmp:
        bytes = EncodeBmp(ShownImage(view));
        return std::nullopt;
    case TPictureFormat::Png:
        return EncodePng(ShownImage(view), bytes);
    case TPictureFormat::Svg:
        bytes = EncodeSvg(view);
        return std::nullopt;
    }
    return std::nullopt;
}
