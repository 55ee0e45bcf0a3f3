// SPDX-License-Identifier: GPL-3.0-or-later
// Solve: a run on the worker thread, its failures, its display, Enter and Cancel.

#include "main/MainWindowFixture.h"

class SolveTest : public TMainWindowFixture {
    Q_OBJECT

private slots:
    void solveWithEmptyFields() {
        QString captionWhileShown;
        TBoxCloser closer([&] { captionWhileShown = Button("Button1")->text(); });
        QTest::mouseClick(Button("Button1"), Qt::LeftButton);
        WaitForRun();

        QCOMPARE(closer.texts, QStringList{Q(Langs[0].Errors[quillmar::TError::Conversion])});
        QCOMPARE(closer.icons.value(0), QMessageBox::Critical);
        QCOMPARE(closer.buttonCounts.value(0), 1);
        QCOMPARE(captionWhileShown, QStringLiteral("Идет расчет"));
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Расчет"));
        QVERIFY(Button("Button1")->isEnabled());
        QVERIFY(!Button("Button2")->isEnabled());
        QVERIFY(!Button("Button5")->isEnabled());
        QVERIFY(Memo()->PlainText().isEmpty());
        // The emptied grid was shown for the run on the first tab.
        QVERIFY(Grid()->isVisible());
        QCOMPARE(Grid()->rowCount(), 0);
    }

    // A fault in the formulas: the other message, and the log keeps what was written before.
    void arithmeticFault() {
        SucceedRun();
        Edit("Edit1")->setText(QStringLiteral("0"));
        QCOMPARE(Solve(), QStringList{Q(Langs[0].Errors[quillmar::TError::General])});
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Расчет"));
        QVERIFY(Button("Button1")->isEnabled());
        const QStringList log = Lines(Memo()->PlainText());
        QCOMPARE(log.size(), 19);
        QCOMPARE(log.value(6), QStringLiteral("Диаметр детали D = 0 мм"));
        QCOMPARE(Grid()->rowCount(), 0);
        QVERIFY(!Button("Button2")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled());
    }

    void successfulRun() {
        FillWorkpiece();
        TPaintedTexts painted(Button("Button1"));
        QVERIFY(Solve().isEmpty());

        // The in-progress caption reached the screen although the run held the event loop.
        QVERIFY(painted.texts.contains(QStringLiteral("Идет расчет")));
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Расчет"));
        QVERIFY(!Button("Button1")->isEnabled());
        QVERIFY(Button("Button2")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled());
        QVERIFY(!Button("Button3")->isEnabled());
        QVERIFY(!Button("Button4")->isEnabled());

        const auto& ru = Langs[0];
        const QStringList keys = {Q(ru.Reports[quillmar::TReport::Velocities]),
                                  Q(ru.Reports[quillmar::TReport::Time] + " t"),
                                  Q(ru.Reports[quillmar::TReport::Angle]),
                                  Q(ru.Reports[quillmar::TReport::Distance]),
                                  Q(ru.Reports[quillmar::TReport::ComputedThickness]),
                                  Q(ru.Reports[quillmar::TReport::Error])};
        QCOMPARE(Grid()->rowCount(), 6);
        QVERIFY(Grid()->isVisible());
        for (int row = 0; row < 6; ++row) {
            QCOMPARE(Grid()->item(row, 0)->text(), keys[row]);
            QCOMPARE(Grid()->rowHeight(row), 19);
        }
        QVERIFY(Grid()->item(0, 1)->text().startsWith(QStringLiteral("V1 = 3.18 м/мин | V2 = ")));
        QCOMPARE(Grid()->item(5, 1)->text().right(2), QStringLiteral(" %"));
        QCOMPARE(Grid()->columnWidth(0), 142);

        const QStringList log = Lines(Memo()->PlainText());
        QCOMPARE(log.value(0), QString(26, QLatin1Char('=')));
        QVERIFY(
            log.value(1).startsWith(Q(ru.Reports[quillmar::TReport::RunDate]) + QLatin1Char(' ')));
        QCOMPARE(log.value(9), QStringLiteral("Материал проволоки: ПП-Нп-14ст"));
        QCOMPARE(log.value(10), QStringLiteral("Скорость V1 = 3.18 м/мин"));
        QCOMPARE(log.value(17), QString(30, QLatin1Char(' ')) + QStringLiteral("Расчет"));
        // Every distance from 150 down to 75 in steps of 0.5 accepted one angle.
        QCOMPARE(log.size(), 19 + 151 * 5 + 9);
        QCOMPARE(log.value(log.size() - 8), QStringLiteral("=====  Оптимальные значения  ====="));
        QCOMPARE(log.last(), Q(ru.Reports[quillmar::TReport::Error]) + QStringLiteral(": ") +
                                 Grid()->item(5, 1)->text());
        QVERIFY(!Memo()->isVisible());
    }

    void typingEnablesSolve_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("material typed") << QStringLiteral("ComboBox1");
        QTest::newRow("material chosen") << QStringLiteral("ComboBox1 chosen");
    }

    void typingEnablesSolve() {
        QFETCH(QString, name);
        SucceedRun();
        QVERIFY(!Button("Button1")->isEnabled());
        if (name == QStringLiteral("ComboBox1 chosen")) {
            PickWithKeys(Combo("ComboBox1"), 2);
        } else {
            auto* control = form->findChild<QWidget*>(name);
            control->setFocus();
            QTest::keyClick(control, Qt::Key_End);
            QTest::keyClicks(control, QStringLiteral("0"));
        }
        QVERIFY(Button("Button1")->isEnabled());
    }

    void tabsAfterSuccess() {
        // Before any run neither page shows on the first tab.
        ClickTab(1);
        QVERIFY(Memo()->isVisible());
        ClickTab(0);
        QVERIFY(!Grid()->isVisible());
        QVERIFY(!Memo()->isVisible());

        SucceedRun();
        QVERIFY(Grid()->isVisible());
        ClickTab(1);
        QCOMPARE(Tabs()->currentIndex(), 1);
        QVERIFY(Memo()->isVisible());
        QVERIFY(!Grid()->isVisible());
        ClickTab(0);
        QVERIFY(Grid()->isVisible());
        QVERIFY(!Memo()->isVisible());

        // A run started on the log tab leaves the log in view and the grid hidden.
        Edit("Edit6")->setText(QStringLiteral("0.6"));
        ClickTab(1);
        QVERIFY(Solve().isEmpty());
        QVERIFY(Memo()->isVisible());
        QVERIFY(!Grid()->isVisible());
        ClickTab(0);
        QVERIFY(Grid()->isVisible());
    }

    void tabsAfterFailure() {
        SucceedRun();
        Edit("Edit3")->clear();
        QCOMPARE(Solve().size(), 1);
        // The emptied grid stays in view until the tab changes, then hides as it holds nothing.
        QVERIFY(Grid()->isVisible());
        QCOMPARE(Grid()->rowCount(), 0);
        ClickTab(1);
        QVERIFY(Memo()->isVisible());
        QVERIFY(Memo()->PlainText().isEmpty());
        ClickTab(0);
        QVERIFY(!Grid()->isVisible());
        QVERIFY(!Memo()->isVisible());
    }

    // Enter in a field runs Solve while Solve is enabled, and only then.
    void enterSolves_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::newRow("Return in the diameter") << QStringLiteral("Edit1") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in the angle")
            << QStringLiteral("Edit10") << int(Qt::Key_Enter);
        QTest::newRow("Return in the material box")
            << QStringLiteral("ComboBox1") << int(Qt::Key_Return);
    }

    void enterSolves() {
        QFETCH(QString, field);
        QFETCH(int, key);
        FillWorkpiece();
        auto* control = form->findChild<QWidget*>(field);
        control->setFocus();
        QTest::keyClick(control, Qt::Key(key));
        QVERIFY(Runner()->Running() || Grid()->rowCount() == 6);
        WaitForRun();
        QCOMPARE(Grid()->rowCount(), 6);
        QCOMPARE(Lines(Memo()->PlainText()).value(9),
                 QStringLiteral("Материал проволоки: ПП-Нп-14ст"));
        QVERIFY(!Button("Button1")->isEnabled());
        // Solve is disabled after the run: Enter starts nothing.
        QTest::keyClick(control, Qt::Key(key));
        QVERIFY(!Runner()->Running());
        // The language box is no field.
        Edit("Edit2")->setText(QStringLiteral("250"));
        Combo("ComboBox2")->setFocus();
        QTest::keyClick(Combo("ComboBox2"), Qt::Key_Return);
        QVERIFY(!Runner()->Running());
        QVERIFY(Button("Button1")->isEnabled());
    }

    // After the conversion message, the focus is on the first field in the form's order whose
    // text is not a number, its text selected for retyping; the message is the table's.
    void focusAfterConversionError_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focused");
        QTest::newRow("all empty: the first, not the first read")
            << QString() << QString() << QStringLiteral("Edit1");
        QTest::newRow("a unit typed in")
            << QStringLiteral("Edit5") << QStringLiteral("100 мм") << QStringLiteral("Edit5");
        QTest::newRow("a range field")
            << QStringLiteral("Edit9") << QStringLiteral("1..5") << QStringLiteral("Edit9");
        QTest::newRow("a typed velocity")
            << QStringLiteral("ComboBox1") << QStringLiteral("3,1 м/мин")
            << QStringLiteral("ComboBox1");
    }

    void focusAfterConversionError() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, focused);
        if (!field.isEmpty()) {
            FillWorkpiece();
            if (field == QStringLiteral("ComboBox1"))
                ReplaceTyped(Combo("ComboBox1"), text);
            else
                Edit(qPrintable(field))->setText(text);
        }
        Edit("Edit8")->setFocus();
        QCOMPARE(Solve(), QStringList{Q(Langs[0].Errors[quillmar::TError::Conversion])});
        auto* control = form->findChild<QWidget*>(focused);
        QLineEdit* edit = qobject_cast<QComboBox*>(control) ? Combo(qPrintable(focused))->lineEdit()
                                                            : Edit(qPrintable(focused));
        // The window's focus, which the platform gives back as it activates it again.
        QCOMPARE(form->focusWidget(), control);
        QCOMPARE(edit->selectedText(), edit->text());
        QCOMPARE(edit->text(), text);
    }

    // While a run goes on, nothing can change its inputs or the set, the log grows on screen,
    // and the run can be cancelled: it then ends its log with one line, shows no summary and
    // no message, leaves nothing to add, and the window is ready for the next run.
    void cancel_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape in the window") << QStringLiteral("window Escape");
        QTest::newRow("Cancel in the progress dialog") << QStringLiteral("dialog Cancel");
        QTest::newRow("Escape in the progress dialog") << QStringLiteral("dialog Escape");
    }

    void cancel() {
        QFETCH(QString, how);
        SucceedRun();
        TBoxCloser closer;
        StartLongRun();
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Идет расчет"));
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Edit8",
                                 "Edit9", "Edit10", "ComboBox1", "ComboBox2", "Button1", "Button2",
                                 "Button3", "Button4", "Button5", "Button7"})
            QVERIFY2(!Find(name)->isEnabled(), name);
        QVERIFY(Button("Button6")->isEnabled());
        ClickTab(1);
        QTRY_VERIFY(Memo()->LineCount() > 19 + 5);

        if (how.startsWith(QStringLiteral("dialog"))) {
            QProgressDialog* dialog = nullptr;
            QTRY_VERIFY(
                (dialog = form->findChild<QProgressDialog*>(QStringLiteral("RunProgress"))) &&
                dialog->isVisible());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Идет расчет"));
            QTRY_VERIFY(dialog->labelText().contains(QStringLiteral("Пройдено расстояний: 0 %\n"
                                                                    "Принято режимов: ")));
            if (how.endsWith(QStringLiteral("Cancel")))
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            QTest::keyClick(form.get(), Qt::Key_Escape);
        }
        WaitForRun();

        QVERIFY(closer.texts.isEmpty());
        const std::size_t lines = Memo()->LineCount();
        QCOMPARE(Memo()->Line(lines - 1), QStringLiteral("Расчет прерван"));
        QCOMPARE(Memo()->Line(lines - 2), QString(26, QLatin1Char('=')));
        QCOMPARE(Grid()->rowCount(), 0);
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Расчет"));
        QVERIFY(Button("Button1")->isEnabled());
        QVERIFY(!Button("Button2")->isEnabled());
        QVERIFY(Button("Button5")->isEnabled()); // as before the run
        QVERIFY(Edit("Edit8")->isEnabled());
        QVERIFY(Combo("ComboBox2")->isEnabled());
        QVERIFY(!form->findChild<QProgressDialog*>());

        Edit("Edit8")->setText(QStringLiteral("150"));
        QVERIFY(Solve().isEmpty());
        QCOMPARE(Grid()->rowCount(), 6);
        QVERIFY(Button("Button2")->isEnabled());
    }

    // Closing the window stops the run and waits for its thread: nothing outlives the window.
    void closingDuringRun() {
        StartLongRun();
        QVERIFY(form->close());
        QVERIFY(!Runner()->Running());
        QVERIFY(!form->isVisible());
        form.reset();
    }
};

QTEST_MAIN(SolveTest)
#include "SolveTest.moc"
