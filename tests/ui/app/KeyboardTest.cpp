// SPDX-License-Identifier: GPL-3.0-or-later
// Every window by keyboard alone: Tab reaches every control and leaves each one, the grids
// copy their rows, the run list sorts, and the buttons answer Return, Space and their keys.

#include <QHeaderView>
#include <QListWidget>
#include <QTableView>

#include "app/EveryWindowFixture.h"

namespace {

// The control a focused inner part belongs to: a combo box for its edit line.
QWidget* Outer(QWidget* w) {
    if (w && qobject_cast<QComboBox*>(w->parentWidget()))
        return w->parentWidget();
    return w;
}

// Keys go to the focus of the active window.
void Activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
}

void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* at = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(at, key, modifiers);
}

} // namespace

class KeyboardTest : public TEveryWindowFixture {
    Q_OBJECT

private slots:
    // Tab goes round each window through every control it can reach, and out of each one.
    void tabReachesEveryControl() {
        for (QWidget* window : OpenEveryWindow()) {
            Activate(window);
            QList<QWidget*> expected;
            for (QWidget* control : FocusableControls(window))
                if (control->isVisibleTo(window) && control->isEnabled())
                    expected << control;
            expected.first()->setFocus(Qt::TabFocusReason);
            QList<QWidget*> reached;
            for (int i = 0; i < 3 * expected.size() + 3; ++i) {
                reached << Outer(window->focusWidget());
                Press(window, Qt::Key_Tab);
            }
            for (QWidget* control : expected) {
                QVERIFY2(reached.contains(control),
                         qPrintable(window->objectName() + '/' + control->objectName()));
            }
        }
    }

    // Tab, Shift+Tab and Ctrl+Tab leave the list of runs for the groups beside it, where Space
    // hides a group from the graph.
    void runListLetsTabGo() {
        OpenEveryWindow();
        auto* runs = form->findChild<TRunList*>();
        Activate(runs);
        auto* table = runs->findChild<QTableView*>(QStringLiteral("RunTable"));
        auto* groups = runs->findChild<QListWidget*>(QStringLiteral("RunGroups"));
        table->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(runs->focusWidget(), groups);
        QTest::keyClick(groups, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(runs->focusWidget(), table);
        QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(runs->focusWidget(), groups);
        QTest::keyClick(groups, Qt::Key_Home);
        QVERIFY(state->Set.GroupShown(0));
        QTest::keyClick(groups, Qt::Key_Space);
        QVERIFY(!state->Set.GroupShown(0));
    }

    // Enter in a field solves; the focus, which leaves the fields while a run holds them,
    // comes back to the field after it.
    void focusComesBackAfterARun() {
        Activate(form.get());
        FillWorkpiece();
        Edit("Edit6")->setFocus();
        QTest::keyClick(Edit("Edit6"), Qt::Key_Return);
        WaitForRun();
        QCOMPARE(form->focusWidget(), Edit("Edit6"));
    }

    // The current column sorts with Alt+Up and Alt+Down.
    void runListSortsByKeyboard() {
        OpenEveryWindow();
        auto* runs = form->findChild<TRunList*>();
        Activate(runs);
        auto* table = runs->findChild<QTableView*>(QStringLiteral("RunTable"));
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 4));
        QTest::keyClick(table, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), 4);
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QTest::keyClick(table, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    // Down from the tab strip goes into the summary, whose rows Ctrl+C copies; the check's grid
    // takes Tab.
    void gridsCopyTheirRows() {
        OpenEveryWindow();
        Activate(form.get());
        Tabs()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Tabs(), Qt::Key_Down);
        QCOMPARE(form->focusWidget(), Grid());
        QTest::keyClick(Grid(), Qt::Key_Down);
        QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
        const int row = Grid()->currentRow();
        QVERIFY(row >= 0);
        QCOMPARE(QApplication::clipboard()->text(),
                 Grid()->item(row, 0)->text() + '\t' + Grid()->item(row, 1)->text());
        // Tab leaves the grid for the button bar, Shift+Tab for the strip.
        QTest::keyClick(Grid(), Qt::Key_Tab);
        QCOMPARE(form->focusWidget(),
                 Button("Button2")->isEnabled() ? Button("Button2") : Button("Button3"));

        Activate(scheme);
        auto* check = scheme->findChild<QTableWidget*>(QStringLiteral("CheckGrid"));
        QVERIFY(check->focusPolicy() & Qt::TabFocus);
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Down);
        QTest::keyClick(check, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().contains('\t'));
    }

    // Return and Space press a focused button; its key presses it from anywhere in its window.
    void buttonsAnswerTheKeyboard_data() {
        QTest::addColumn<int>("lang");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }

    void buttonsAnswerTheKeyboard() {
        QFETCH(int, lang);
        ChooseLanguage(lang);
        OpenEveryWindow();
        for (QWidget* window : {static_cast<QWidget*>(graph), static_cast<QWidget*>(scheme)})
            window->hide();
        Activate(form.get());
        Button("Button6")->setFocus();
        QTest::keyClick(Button("Button6"), Qt::Key_Return);
        QVERIFY(scheme->isVisible());
        scheme->hide();
        Button("Button3")->setFocus();
        QTest::keyClick(Button("Button3"), Qt::Key_Space);
        QVERIFY(graph->isVisible());
        graph->hide();
        Activate(form.get());
        // Pressed as a keyboard of the language's letters sends it.
        const QKeyCombination key =
            QKeySequence(Q(Langs[std::size_t(lang)].AccessKeys[quillmar::TAccessKey::Scheme]))[0];
        QCOMPARE(Button("Button6")->shortcut(), QKeySequence(key));
        Edit("Edit1")->setFocus();
        QTest::keyPress(Edit("Edit1"), Qt::Key_Alt);
        QTest::sendKeyEvent(QTest::Press, Edit("Edit1"), key.key(),
                            QString(QChar(key.key())).toLower(), key.keyboardModifiers());
        QTest::sendKeyEvent(QTest::Release, Edit("Edit1"), key.key(),
                            QString(QChar(key.key())).toLower(), key.keyboardModifiers());
        // A button pressed by its key shows itself pressed for a moment first.
        QTRY_VERIFY(scheme->isVisible());
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
