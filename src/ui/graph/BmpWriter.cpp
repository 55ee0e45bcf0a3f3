// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/BmpWriter.h"

#include <QBuffer>
#include <QImage>

std::string EncodeBmp(const QImage& image) {
    // Qt writes every image without a palette as 24-bit, whatever its own format.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes.toStdString();
}
