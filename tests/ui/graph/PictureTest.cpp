// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include <QImage>
#include <QtEndian>
#include <QtTest>

#include "graph/BmpWriter.h"
#include "graph/JpegWriter.h"

namespace {

// Odd widths make the bitmap pad its rows; the colours tell red from blue in each format.
QImage Stripes(int width, int height) {
    // RGB32 is also the format the bitmap test converts its decoded picture to, so the two images
    // can be compared whole.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, x < width / 2 ? QColor(200, 30, 40) : QColor(20, 60, 220));
    return image;
}

// Reads the bytes back with Qt's own image readers, which find the format from the bytes, so the
// encoders are not checked by their own code.
QImage Decoded(const std::string& bytes) {
    return QImage::fromData(QByteArray::fromStdString(bytes));
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void bitmapIs24BitAndExact_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("rows padded by 1") << 5;
        QTest::newRow("rows padded by 2") << 6;
        QTest::newRow("rows unpadded") << 8;
    }
    void bitmapIs24BitAndExact() {
        QFETCH(int, width);
        const QImage image = Stripes(width, 3);
        const std::string bytes = EncodeBmp(image);
        // Rows round up to a multiple of four bytes: width 5 gives 15 bytes padded to 16, width 6
        // gives 18 padded to 20, width 8 stays at 24.
        const int row = (width * 3 + 3) / 4 * 4;
        // A 14-byte file header, a 40-byte info header and three rows: 102 bytes for width 5.
        QCOMPARE(bytes.size(), std::size_t(14 + 40 + row * 3));
        QCOMPARE(bytes.substr(0, 2), std::string("BM"));
        QCOMPARE(qFromLittleEndian<quint16>(bytes.data() + 28), quint16(24));
        QCOMPARE(Decoded(bytes).convertToFormat(QImage::Format_RGB32), image);
    }

    void jpegIsRgbAtFullQuality() {
        const QImage image = Stripes(33, 17);
        std::string bytes;
        // No value means success; an error comes back as text.
        QCOMPARE(EncodeJpeg(image, 100, bytes), std::nullopt);
        QCOMPARE(bytes.substr(0, 3), std::string("\xFF\xD8\xFF"));
        const QImage back = Decoded(bytes);
        QCOMPARE(back.size(), image.size());
        QVERIFY(!back.isGrayscale());
        // The stripes meet at x = 16, so one point lies in the red and the other in the blue, both
        // clear of the edge.
        for (const QPoint p : {QPoint(2, 2), QPoint(30, 14)}) {
            const QColor want = image.pixelColor(p), got = back.pixelColor(p);
            QVERIFY2(qAbs(want.red() - got.red()) <= 4 && qAbs(want.green() - got.green()) <= 4 &&
                         qAbs(want.blue() - got.blue()) <= 4,
                     qPrintable(got.name()));
        }
    }

    void jpegEncoderErrorComesBackInsteadOfExiting() {
        // An image without pixels is an error inside libjpeg, whose own handler exits.
        std::string bytes = "untouched";
        const auto error = EncodeJpeg(QImage(), 100, bytes);
        QVERIFY(error.has_value());
        QVERIFY2(!error->empty(), "no message");
        // A failed call must not leave half a picture in the caller's string.
        QCOMPARE(bytes, std::string("untouched"));
        // The encoder still works afterwards.
        QCOMPARE(EncodeJpeg(Stripes(4, 4), 100, bytes), std::nullopt);
    }
};

QTEST_MAIN(PictureTest)
#include "PictureTest.moc"
