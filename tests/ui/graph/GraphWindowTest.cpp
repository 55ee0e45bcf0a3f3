// SPDX-License-Identifier: GPL-3.0-or-later
// The graph window: its place and size, and its pictures saved in each format.

#include "graph/GraphFixture.h"

class GraphWindowTest : public TGraphFixture {
    Q_OBJECT

private slots:
    // Centred over the main window where the screen has no room beside it.
    void opensAtItsSizeBesideTheMainWindow() {
        Show();
        QCOMPARE(form->size(), QSize(454, 342));
        QCOMPARE(form->minimumSize(), QSize(454, 342));
        QCOMPARE(Child<QChartView>("Chart1")->geometry(), QRect(0, 33, 454, 276));
        // Made larger, the chart takes the room; the buttons keep to the right end.
        form->resize(600, 450);
        QTRY_COMPARE(Child<QChartView>("Chart1")->geometry(), QRect(0, 33, 600, 384));
        QCOMPARE(Child<QWidget>("Panel2")->geometry(), QRect(0, 417, 600, 33));
        QCOMPARE(Child<QWidget>("Button2")->geometry(), QRect(520, 4, 78, 25));
        form->resize(454, 342);
        QTRY_COMPARE(Child<QChartView>("Chart1")->geometry(), QRect(0, 33, 454, 276));
        QVERIFY(
            (form->frameGeometry().center() - owner->frameGeometry().center()).manhattanLength() <=
            2);

        form->hide();
        owner->move(40, 30);
        Show();
        QVERIFY(
            (form->frameGeometry().center() - owner->frameGeometry().center()).manhattanLength() <=
            2);

        // With room on the right, there, top to top, clear of the fields; with another window
        // of the owner there, below.
        form->hide();
        owner->setGeometry(0, 40, 300, 200);
        Show();
        QCOMPARE(form->frameGeometry().top(), owner->frameGeometry().top());
        QVERIFY(form->frameGeometry().left() > owner->frameGeometry().right());
        form->hide();
        auto* other = new QWidget(owner, Qt::Window);
        other->setGeometry(
            QRect(owner->frameGeometry().topRight() + QPoint(10, 0), QSize(100, 100)));
        other->show();
        Show();
        QVERIFY(form->frameGeometry().top() > owner->frameGeometry().bottom());
        QVERIFY(!form->frameGeometry().intersects(other->frameGeometry()));
    }

    void saveAsksForAPictureFormat() {
        Show();
        Child<QPushButton>("Button1")->click(); // the chooser cancels
        QCOMPARE(chooser.requests.size(), std::size_t{1});
        QCOMPARE(chooser.requests.back().defaultName, QString("Graph_1"));
        QCOMPARE(chooser.requests.back().filters,
                 (QStringList{"JPEG (*.jpg)", "BitMap (*.bmp)", "PNG (*.png)", "SVG (*.svg)"}));
        QCOMPARE(chooser.requests.back().suffixes, (QStringList{"jpg", "bmp", "png", "svg"}));
        QVERIFY(QDir(dir->path()).isEmpty());
    }

    void savesThePictureTheFilterNames_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fromMenu");
        // The file's type follows the filter, not the name, which is used as given.
        QTest::newRow("JPEG, button") << 0 << "Graph_1.jpg" << false;
        QTest::newRow("JPEG named .jpeg, menu") << 0 << "picture.jpeg" << true;
        QTest::newRow("BitMap, button") << 1 << "Graph_1.bmp" << false;
        QTest::newRow("BitMap without extension, menu") << 1 << "picture" << true;
        QTest::newRow("PNG, button") << 2 << "Graph_1.png" << false;
        QTest::newRow("SVG, menu") << 3 << "Graph_1.svg" << true;
    }
    void savesThePictureTheFilterNames() {
        QFETCH(int, filter);
        QFETCH(QString, name);
        QFETCH(bool, fromMenu);
        Show();
        Choose(1);
        const QString path = dir->filePath(name);
        chooser.answer = TSaveChoice{path, filter};
        SavePicture(fromMenu);

        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{name});
        const QByteArray bytes = Saved(path);
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        const QImage::Format pixels = reader.imageFormat();
        const QImage picture = reader.read();
        if (filter == 3) {
            QVERIFY(bytes.startsWith("<?xml"));
            QCOMPARE(format, QByteArray("svg"));
            // 454 by 276 pixels at the 96 an inch of browsers and editors.
            QVERIFY(bytes.contains("width=\"120.121mm\" height=\"73.025mm\""));
            QVERIFY(bytes.contains("viewBox=\"0 0 454 276\""));
            // Text stays text: the title and the marks can be found and edited.
            QVERIFY(QString::fromUtf8(bytes).contains("График зависимости"));
            QVERIFY(QString::fromUtf8(bytes).contains("№2: 1,234.5679"));
            return;
        }
        QCOMPARE(picture.size(), QSize(454, 276));
        if (filter == 2) {
            QVERIFY(bytes.startsWith("\x89PNG"));
            QCOMPARE(format, QByteArray("png"));
        } else if (filter == 0) {
            QVERIFY(bytes.startsWith("\xFF\xD8\xFF"));
            QCOMPARE(format, QByteArray("jpeg"));
            QCOMPARE(pixels, QImage::Format_RGB32); // three components, not grey
        } else {
            QVERIFY(bytes.startsWith("BM"));
            QCOMPARE(format, QByteArray("bmp"));
            QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 14), 40u); // BITMAPINFOHEADER
            QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
        }
        // The whole picture is the chart: its background reaches the corners.
        for (const QPoint corner : {QPoint(0, 0), QPoint(453, 275)}) {
            const QColor c = picture.pixelColor(corner);
            QVERIFY2(qAbs(c.red() - FormBackground.red()) <= 3 &&
                         qAbs(c.green() - FormBackground.green()) <= 3 &&
                         qAbs(c.blue() - FormBackground.blue()) <= 3,
                     qPrintable(c.name()));
        }
    }

    // A point the chart cannot map (its values beyond what the axis spans) gets no mark; the
    // others are placed as they would be without it.
    void pointsThatCannotBeMappedGetNoMark() {
        const QRectF plot(0, 0, 400, 300);
        const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
        const qreal inf = std::numeric_limits<qreal>::infinity();
        const QList<QPointF> points = {{100, 150}, {nan, nan}, {200, inf}, {300, 100}, {7e304, 20}};
        const QList<QSizeF> sizes(5, QSizeF(40, 16));
        const QList<TMarkPlace> places = PlaceMarks(points, sizes, plot);
        QCOMPARE(places.size(), 5);
        for (const int i : {1, 2, 4})
            QVERIFY(places[i].box.isEmpty());
        const QList<TMarkPlace> alone =
            PlaceMarks({points[0], points[3]}, {sizes[0], sizes[3]}, plot);
        QCOMPARE(places[0].box, alone[0].box);
        QCOMPARE(places[3].box, alone[1].box);
        QVERIFY(plot.contains(places[0].box));
    }

    // Every raster picture is the anti-aliased image the window shows: the bitmap and the PNG
    // hold its very pixels, the JPEG a close copy.
    void rasterPicturesAreTheShownImage() {
        Show();
        Choose(1);
        QImage saved[3];
        for (int filter = 0; filter < 3; ++filter) {
            chooser.answer = TSaveChoice{dir->filePath(QString("Graph_%1").arg(filter)), filter};
            SavePicture();
            saved[filter] =
                QImage::fromData(Saved(chooser.answer->path)).convertToFormat(QImage::Format_RGB32);
        }
        const QImage shown =
            Child<QChartView>("Chart1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved[1], shown);
        QCOMPARE(saved[2], shown);
        qint64 difference = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y), b = saved[0].pixelColor(x, y);
                difference += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                              qAbs(a.blue() - b.blue());
            }
        QVERIFY2(difference < 2 * 3 * shown.width() * shown.height(),
                 qPrintable(QString::number(difference)));
        // Anti-aliased: the line's edges blend its colour into the white plot.
        int blends = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                blends +=
                    c.blue() == 0xFF && c.red() == c.green() && c.red() > 0x99 && c.red() < 0xF0;
            }
        QVERIFY2(blends > 20, qPrintable(QString::number(blends)));
    }

    void saveIntoAnUnwritableFolderShowsWhy_data() {
        QTest::addColumn<int>("filter");
        QTest::newRow("JPEG") << 0;
        QTest::newRow("BitMap") << 1;
        QTest::newRow("PNG") << 2;
        QTest::newRow("SVG") << 3;
    }
    void saveIntoAnUnwritableFolderShowsWhy() {
        QFETCH(int, filter);
        Show();
        Choose(2);
        // A folder that is a regular file: nobody can write there, root included.
        QFile plain(dir->filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("keep");
        plain.close();
        const QList<QPointF> before = Series("Series1")->points();
        const QStringList marksBefore = Marks()->Texts();
        chooser.answer = TSaveChoice{dir->filePath("plain/Graph_1.jpg"), filter};

        TBoxCloser closer;
        SavePicture();
        QVERIFY2(closer.texts.value(0).contains(QStringLiteral("Это не папка")),
                 qPrintable(closer.texts.value(0)));
        QCOMPARE(closer.icons.value(0), QMessageBox::Critical);
        QCOMPARE(Series("Series1")->points(), before);
        QCOMPARE(Marks()->Texts(), marksBefore);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"plain"});
        QCOMPARE(Saved(dir->filePath("plain")), QByteArray("keep"));
    }

    // A typed suffix of a known format chooses the format, whatever filter was left selected;
    // any other suffix leaves the filter's.
    void typedSuffixPicksTheFormat() {
        Show();
        const struct {
            int filter;
            const char* name;
            QByteArray magic;
        } cases[] = {
            {1, "f.png", "\x89PNG"}, {2, "g.JPG", "\xFF\xD8\xFF"},  {0, "h.Bmp", "BM"},
            {0, "i.svg", "<?xml"},   {3, "j.jpeg", "\xFF\xD8\xFF"}, {1, "k.picture", "BM"},
        };
        for (const auto& c : cases) {
            const QString path = dir->filePath(QLatin1String(c.name));
            chooser.answer = TSaveChoice{path, c.filter};
            SavePicture();
            QVERIFY2(Saved(path).startsWith(c.magic), c.name);
        }
    }
};

QTEST_MAIN(GraphWindowTest)
#include "GraphWindowTest.moc"
