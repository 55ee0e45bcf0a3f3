// SPDX-License-Identifier: GPL-3.0-or-later
// The log: copying from it, and its keys when it is empty.

#include "main/MainWindowFixture.h"

class LogViewTest : public TMainWindowFixture {
    Q_OBJECT

private slots:
    // The log view copies exactly the text selected, with line feeds between lines.
    void copyFromTheLog() {
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        ClickTab(1);
        TLogView* memo = Memo();
        // Shown scrolled to its end.
        QCOMPARE(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
        QVERIFY(memo->verticalScrollBar()->maximum() > 0);

        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QString report = Q(quillmar::LogText(state->Set.Takes()[0]));
        report.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).chop(1);
        QCOMPARE(QApplication::clipboard()->text(), report);

        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(memo->SelectedText(), Lines(report).mid(0, 2).join(QLatin1Char('\n')));
        QTest::keyClick(memo, Qt::Key_PageDown);
        QVERIFY(memo->verticalScrollBar()->value() > 0);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());

        // A drag with the mouse from the start of the first line shown into the next line.
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QWidget* area = memo->viewport();
        const int rowHeight = memo->fontMetrics().height();
        QTest::mousePress(area, Qt::LeftButton, {}, {1, 4 + rowHeight / 2});
        QTest::mouseMove(area, {area->width() - 2, 4 + rowHeight * 3 / 2});
        QTest::mouseRelease(area, Qt::LeftButton, {}, {area->width() - 2, 4 + rowHeight * 3 / 2});
        QCOMPARE(memo->SelectedText(), Lines(report).mid(0, 2).join(QLatin1Char('\n')));

        // The right-click menu copies and selects the same, in the interface's language.
        const std::unique_ptr<QMenu> menu(memo->CreateContextMenu());
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QStringLiteral("Копировать"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Выделить все"));
        QApplication::clipboard()->clear();
        actions[0]->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
                 Lines(report).mid(0, 2).join(QLatin1Char('\n')));
        actions[1]->trigger();
        QCOMPARE(memo->SelectedText(), report);
    }

    // Moving about an empty log does nothing: before the first run, and after a run whose
    // fields did not convert while the set holds a run.
    void keysInAnEmptyLog() {
        const auto pressAll = [this] {
            ClickTab(1);
            TLogView* memo = Memo();
            QTest::mouseClick(memo->viewport(), Qt::LeftButton);
            for (Qt::KeyboardModifiers modifiers :
                 {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier},
                  Qt::KeyboardModifiers{Qt::ControlModifier}})
                for (int key : {Qt::Key_End, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down,
                                Qt::Key_Home, Qt::Key_PageUp, Qt::Key_PageDown})
                    QTest::keyClick(memo, Qt::Key(key), modifiers);
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QVERIFY(memo->SelectedText().isEmpty());
            ClickTab(0);
        };
        pressAll();
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        Edit("Edit3")->setText(QStringLiteral("five"));
        QCOMPARE(Solve().size(), 1);
        pressAll();
        QCOMPARE(state->Set.Takes().size(), std::size_t{1});
    }
};

QTEST_MAIN(LogViewTest)
#include "LogViewTest.moc"
