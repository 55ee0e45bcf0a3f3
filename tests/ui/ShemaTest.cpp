/*
 * Shows the scheme window over an owner widget and checks its size, place, resizing and title.
 * Each test fills the language table before building the form, which takes its title from there
 * when shown. The state is declared before the owner, so it outlives the form.
 */
#include <QLabel>
#include <QtTest>

#include "AppState.h"
#include "UShema.h"

class ShemaTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheDrawingAtItsOwnSize() {
        TAppState state;
        state.Langs = quillmar::FillLangs();
        QWidget owner;
        owner.setGeometry(100, 80, 760, 560);
        owner.show();
        auto* form = new TForm3(state, &owner);
        // Before the first show the title still ends in a space; showing replaces it.
        QCOMPARE(form->windowTitle(), QString("Схема "));

        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* image = form->findChild<QLabel*>("Image1");
        QVERIFY(image);
        QCOMPARE(image->pixmap().size(), QSize(471, 359));
        QCOMPARE(form->size(), QSize(471, 359));
        QCOMPARE(image->geometry(), QRect(0, 0, 471, 359));
        // Centres are whole pixels, so x and y together may be off by two.
        QVERIFY(
            (form->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <=
            2);

        // Resizable; the drawing stays at its size in the top-left corner.
        QVERIFY(form->minimumSize() != form->maximumSize());
        form->resize(600, 450);
        QApplication::processEvents();
        QCOMPARE(image->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(image->pixmap().size(), QSize(471, 359));
        QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // Smaller than the 471 by 359 drawing: fails if the label imposes a minimum size.
        form->resize(300, 200);
        QCOMPARE(form->size(), QSize(300, 200));
    }

    void captionFollowsTheLanguageAtEachShow() {
        TAppState state;
        state.Langs = quillmar::FillLangs();
        QWidget owner;
        auto* form = new TForm3(state, &owner);
        form->show();
        QCOMPARE(form->windowTitle(), QString("Схема"));
        state.LangIndex = 1;
        QCOMPARE(form->windowTitle(), QString("Схема")); // until shown again
        // Showing a window already visible would do nothing, so it is hidden first.
        form->hide();
        form->show();
        QCOMPARE(form->windowTitle(), QString("Scheme"));
    }
};

QTEST_MAIN(ShemaTest)
#include "ShemaTest.moc"
