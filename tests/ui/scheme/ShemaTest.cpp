// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QtTest>

#include "app/AppState.h"
#include "scheme/UShema.h"

// Checks the scheme window without the main form: the size and place of its drawing, and the
// caption and picture that follow the language. Each test puts a TAppState and then a plain owner
// widget on the stack and hands both to a TForm3 on the heap. The owner is destroyed before the
// state and takes the form with it. The language is set straight in the state and takes effect at
// the next show, so the tests hide and show the form again.
class ShemaTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheDrawingAtItsOwnSize() {
        TAppState state;
        QWidget owner;
        owner.setGeometry(100, 80, 760, 560);
        owner.show();
        auto* form = new TForm3(state, &owner);
        // Before the first show the caption still ends in a space; showing the form sets the
        // language's own text, without it.
        QCOMPARE(form->windowTitle(), QString("Схема "));

        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* image = form->findChild<QLabel*>("Image1");
        QVERIFY(image);
        QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), QSize(471, 359));
        QCOMPARE(form->size(), QSize(471, 359));
        QCOMPARE(image->geometry(), QRect(0, 0, 471, 359));
        // The two axes are summed, which leaves about a pixel each for rounding when the form is
        // centred on its owner.
        QVERIFY(
            (form->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <=
            2);

        // Resizable; the drawing stays at its size in the top-left corner.
        QVERIFY(form->minimumSize() != form->maximumSize());
        form->resize(600, 450);
        QApplication::processEvents();
        QCOMPARE(image->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), QSize(471, 359));
        QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
        form->resize(300, 200);
        // The label must not force a minimum size on the window, even one smaller than the
        // drawing.
        QCOMPARE(form->size(), QSize(300, 200));
    }

    // Each show draws the labels of the current language, as sharp as the screen allows: at one
    // device pixel a pixel the JPEG itself, above that a rendering at the screen's ratio.
    void drawingFollowsTheLanguageAndTheScreen() {
        TAppState state;
        QWidget owner;
        auto* form = new TForm3(state, &owner);
        auto* image = form->findChild<QLabel*>("Image1");
        const QString names[] = {":/scheme/scheme", ":/scheme/scheme-en"};
        QImage shown[2];
        for (const int lang : {0, 1}) {
            state.LangIndex = lang;
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
            const qreal ratio = form->devicePixelRatioF();
            const QPixmap drawing = image->pixmap();
            QCOMPARE(drawing.devicePixelRatio(), ratio);
            // At a ratio of 1.5 the 706.5 by 538.5 pixels round to 707 by 539.
            QCOMPARE(drawing.size(), (QSizeF(471, 359) * ratio).toSize());
            shown[lang] = drawing.toImage().convertToFormat(QImage::Format_RGB32);
            // Only these two ratios have a picture file to compare with, pixel by pixel.
            if (ratio == 1 || ratio == 2) {
                const QImage file(names[lang] + (ratio == 1 ? ".jpg" : "@2x.jpg"));
                QCOMPARE(shown[lang], file.convertToFormat(QImage::Format_RGB32));
            }
            form->hide();
        }
        QVERIFY(shown[0] != shown[1]);
    }

    void captionFollowsTheLanguageAtEachShow() {
        TAppState state;
        QWidget owner;
        auto* form = new TForm3(state, &owner);
        form->show();
        QCOMPARE(form->windowTitle(), QString("Схема"));
        state.LangIndex = 1;
        QCOMPARE(form->windowTitle(), QString("Схема")); // until shown again
        form->hide();
        form->show();
        QCOMPARE(form->windowTitle(), QString("Scheme"));
    }
};

QTEST_MAIN(ShemaTest)
#include "ShemaTest.moc"
