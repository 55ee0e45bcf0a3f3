// SPDX-License-Identifier: GPL-3.0-or-later
// The material box: picked, typed, its list and what the list shows.

#include "main/MainWindowFixture.h"

class MaterialBoxTest : public TMainWindowFixture {
    Q_OBJECT

private slots:
    void materialBox_data() {
        QTest::addColumn<MaterialAction>("action");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("velocityLine"); // empty: the conversion failure
        QTest::addColumn<QString>("materialLine");

        QTest::newRow("typed velocity") << MaterialAction::TypeAndReturn << QStringLiteral("7,25")
                                        << QStringLiteral("Скорость V1 = 7.25 м/мин")
                                        << QStringLiteral("Материал проволоки: 7,25");
        QTest::newRow("typed non-number")
            << MaterialAction::TypeAndLeave << QStringLiteral("wire") << QString() << QString();
        // Qt would take a typed text that names an entry for that entry on Return or on
        // leaving the box; typed text is never a choice.
        QTest::newRow("typed name, Return")
            << MaterialAction::TypeAndReturn << QStringLiteral("CuAl8") << QString() << QString();
        QTest::newRow("typed name, focus leaves")
            << MaterialAction::TypeAndLeave << QStringLiteral("ПП-Нп-30Х4Г2М") << QString()
            << QString();
        QTest::newRow("first of two same names")
            << MaterialAction::PressDown << QStringLiteral("3")
            << QStringLiteral("Скорость V1 = 2.1 м/мин")
            << QStringLiteral("Материал проволоки: ПП-Нп-30Х4Г2М");
        QTest::newRow("second of two same names")
            << MaterialAction::PressDown << QStringLiteral("4")
            << QStringLiteral("Скорость V1 = 3.18 м/мин")
            << QStringLiteral("Материал проволоки: ПП-Нп-30Х4Г2М");
    }

    void materialBox() {
        QFETCH(MaterialAction, action);
        QFETCH(QString, input);
        QFETCH(QString, velocityLine);
        QFETCH(QString, materialLine);
        FillWorkpiece();
        auto* box = Combo("ComboBox1");
        switch (action) {
        case MaterialAction::TypeAndReturn:
            ReplaceTyped(box, input);
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case MaterialAction::TypeAndLeave:
            ReplaceTyped(box, input);
            Edit("Edit1")->setFocus();
            break;
        case MaterialAction::PressDown:
            PickWithKeys(box, input.toInt());
            break;
        }

        const QStringList errors = Solve();
        if (velocityLine.isEmpty()) {
            QCOMPARE(errors, QStringList{Q(Langs[0].Errors[quillmar::TError::Conversion])});
            QCOMPARE(Grid()->rowCount(), 0);
            return;
        }
        QVERIFY(errors.isEmpty());
        const QStringList log = Lines(Memo()->PlainText());
        QCOMPARE(log.value(9), materialLine);
        QCOMPARE(log.value(10), velocityLine);
    }

    // A row picked in the open list counts as chosen, even the second of two with one name.
    void materialPickedInList() {
        FillWorkpiece();
        auto* box = Combo("ComboBox1");
        ReplaceTyped(box, QStringLiteral("x"));
        box->showPopup();
        QListView* list = qobject_cast<QListView*>(box->view());
        QVERIFY(list && list->isVisible());
        const QRect item = list->visualRect(list->model()->index(4, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(box->currentText(), QStringLiteral("ПП-Нп-30Х4Г2М"));
        QVERIFY(Solve().isEmpty());
        QCOMPARE(Lines(Memo()->PlainText()).value(10), QStringLiteral("Скорость V1 = 3.18 м/мин"));
    }

    // A name longer than the box shows its start whenever the box is not being edited.
    void materialBoxShowsTheStartOfItsText() {
        auto* box = Combo("ComboBox1");
        QCOMPARE(box->lineEdit()->cursorPosition(), 0);
        const QString longest = QStringLiteral("X18Н10T + CuAl8");
        PickWithKeys(box, 7);
        QCOMPARE(box->currentText(), longest);
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(longest) > box->lineEdit()->width());
        Edit("Edit1")->setFocus();
        QCOMPARE(box->lineEdit()->cursorPosition(), 0);

        ReplaceTyped(box, longest + QStringLiteral(" 2"));
        QCOMPARE(box->lineEdit()->cursorPosition(), longest.size() + 2); // typing goes on
        Edit("Edit1")->setFocus();
        QCOMPARE(box->lineEdit()->cursorPosition(), 0);
    }

    void materialListIsWideEnough() {
        auto* box = Combo("ComboBox1");
        const QFontMetrics metrics(box->font());
        int widest = 0;
        for (int i = 0; i < box->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
        QVERIFY(widest + 8 > box->width());
        box->showPopup();
        QVERIFY(box->view()->isVisible());
        QVERIFY2(box->view()->width() >= widest + 8,
                 qPrintable(QStringLiteral("%1 < %2").arg(box->view()->width()).arg(widest + 8)));
        box->hidePopup();
    }

    // Each row of the list shows its velocity beside its name, which tells the two rows of one
    // name apart; the box's text and the names stay the table's; the unit follows the language.
    void materialListShowsVelocities() {
        auto* box = Combo("ComboBox1");
        const auto velocities = [box] {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i)
                texts << static_cast<TSideTextDelegate*>(box->itemDelegate())->SideText(i);
            return texts;
        };
        QCOMPARE(box->itemText(3), box->itemText(4));
        QCOMPARE(velocities().mid(3, 2), (QStringList{"2.1 м/мин", "3.18 м/мин"}));

        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(list->isVisible());
        const QFontMetrics metrics(list->font());
        const QRect row = list->visualRect(list->model()->index(3, 0));
        const int nameEnd = row.left() + metrics.horizontalAdvance(box->itemText(3)) + 8;
        QVERIFY(nameEnd + SideTextGap + metrics.horizontalAdvance(velocities()[3]) <= row.right());
        // The velocity is drawn at the right end of the row, clear of the name.
        const QImage image = list->viewport()->grab().toImage();
        const QColor background = image.pixelColor(row.right() - 1, row.top() + 1);
        int drawn = 0;
        for (int x = nameEnd + SideTextGap / 2; x < row.right(); ++x)
            for (int y = row.top(); y <= row.bottom(); ++y)
                drawn += image.pixelColor(x, y) != background;
        QVERIFY(drawn > 20);
        box->hidePopup();

        // A velocity typed into the box stays through the switch.
        ReplaceTyped(box, QStringLiteral("7,25"));
        PickWithKeys(Combo("ComboBox2"), 1);
        QCOMPARE(velocities().mid(3, 2), (QStringList{"2.1 mpm", "3.18 mpm"}));
        QCOMPARE(box->currentText(), QStringLiteral("7,25"));
        QCOMPARE(box->itemText(3), QStringLiteral("ПП-Нп-30Х4Г2М"));
    }
};

QTEST_MAIN(MaterialBoxTest)
#include "MaterialBoxTest.moc"
