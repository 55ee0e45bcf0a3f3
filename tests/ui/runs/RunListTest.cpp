// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the set's runs over the real main window: it follows every change of the set,
// sorts, copies, removes with a question and puts back, and takes a run back into the window.
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>

#include "PdfText.h"
#include "main/MainWindowFixture.h"
#include "results/SetFile.h"
#include "runs/RunListModel.h"

class TRunListTest : public TMainWindowFixture {
    Q_OBJECT

    // Solves the workpiece at each rotation speed and adds each run.
    void AddRuns(std::initializer_list<const char*> rpms) {
        FillWorkpiece();
        for (const char* rpm : rpms) {
            Edit("Edit5")->setText(QString::fromLatin1(rpm));
            QVERIFY(Solve().isEmpty());
            QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        }
    }

    QDialog* OpenList() {
        QTest::mouseClick(Find<QToolButton>("RunCount"), Qt::LeftButton);
        auto* list = form->findChild<QDialog*>(QStringLiteral("RunList"));
        if (list)
            QTest::qWaitForWindowExposed(list);
        return list;
    }

    QTableView* Table(QDialog* list) const {
        return list->findChild<QTableView*>(QStringLiteral("RunTable"));
    }

    static QString Cell(QTableView* table, int row, TRunListModel::TColumn column) {
        return table->model()->index(row, static_cast<int>(column)).data().toString();
    }

    static QStringList Column(QTableView* table, TRunListModel::TColumn column) {
        QStringList cells;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            cells << Cell(table, row, column);
        return cells;
    }

    static void SelectRows(QTableView* table, std::initializer_list<int> rows) {
        table->clearSelection();
        for (const int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
        table->setFocus();
    }

    // Presses a key in the list, answering a question it asks with the button given.
    static QStringList Press(QTableView* table, QKeySequence key, const QString& answer = {}) {
        TBoxCloser closer;
        closer.press = answer;
        table->window()->activateWindow();
        QTest::qWaitForWindowActive(table->window());
        table->setFocus();
        QTest::keySequence(table, key);
        QTest::qWait(50);
        return closer.texts;
    }

private slots:
    // The menu's choice gives the selected runs the next run's assumptions, Ctrl+Z gives them
    // back theirs; a run taken back into the main window brings its own for the next run.
    void selectedRunsTakeTheNextRunsAssumptionsWhenAsked() {
        AddRuns({"100", "60"});
        quillmar::TCheckAssumptions zinc = state->Run.Assumptions();
        zinc.density = 7.13;
        state->Run.SetAssumptions(zinc);
        QCOMPARE(state->Set.AssumptionsOf(0).density, std::nullopt);
        QTableView* table = Table(OpenList());
        const int wire = static_cast<int>(TRunListModel::TColumn::PlanWire);
        const QString steel = table->model()->index(0, wire).data().toString();
        SelectRows(table, {1});
        auto* give = table->window()->findChild<QAction*>(QStringLiteral("GiveAssumptions"));
        QVERIFY(table->actions().contains(give));
        QCOMPARE(give->text(),
                 QStringLiteral("Применить к выбранным расчетам допущения окна схемы"));
        give->trigger();
        QCOMPARE(state->Set.AssumptionsOf(1).density, 7.13);
        QCOMPARE(state->Set.AssumptionsOf(0).density, std::nullopt);
        QVERIFY(table->model()->index(1, wire).data().toString() != steel);
        Press(table, QKeySequence::Undo);
        QCOMPARE(state->Set.AssumptionsOf(1).density, std::nullopt);
        QCOMPARE(table->model()->index(1, wire).data().toString(), steel);

        state->Set.SetRunAssumptions({0}, zinc);
        state->Run.SetAssumptions({});
        table->setCurrentIndex(table->model()->index(0, 0));
        Press(table, QKeySequence(Qt::Key_Return));
        QVERIFY(QTest::qWaitFor([this] { return !Runner()->Running(); }, 30000));
        QCOMPARE(state->Run.Assumptions().density, 7.13);
        QCOMPARE(state->Set.NextAssumptions().density, 7.13);
    }

    void listFollowsAddsSeriesRemovalAndUndo() {
        using C = TRunListModel::TColumn;
        QCOMPARE(Find<QToolButton>("RunCount")->text(), QStringLiteral("0 расч."));
        AddRuns({"100", "60"});
        QCOMPARE(Find<QToolButton>("RunCount")->text(), QStringLiteral("2 расч."));
        QDialog* list = OpenList();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Расчеты набора"));
        QTableView* table = Table(list);
        QCOMPARE(Column(table, C::n), (QStringList{"100", "60"}));
        // A series' runs arrive as a batch while the list is open.
        auto series = state->Set.Takes();
        for (auto& take : series)
            take.n += 1;
        state->Set.Append(series);
        QCOMPARE(Column(table, C::Number), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(Column(table, C::n), (QStringList{"100", "60", "101", "61"}));
        QCOMPARE(Find<QToolButton>("RunCount")->text(), QStringLiteral("4 расч."));

        // Sorted by the rotation speed, by number and not by text.
        table->sortByColumn(static_cast<int>(C::n), Qt::AscendingOrder);
        QCOMPARE(Column(table, C::n), (QStringList{"60", "61", "100", "101"}));
        QCOMPARE(Column(table, C::Number), (QStringList{"2", "4", "1", "3"}));
        // A column of the check's, by its figures.
        table->sortByColumn(static_cast<int>(C::SpotWidth), Qt::DescendingOrder);
        const QStringList spots = Column(table, C::SpotWidth);
        for (int row = 1; row < spots.size(); ++row)
            QVERIFY(spots[row - 1].toDouble() >= spots[row].toDouble());
        QVERIFY(spots.first().toDouble() > spots.last().toDouble());

        // Copied as the list shows the rows, under the header.
        table->sortByColumn(static_cast<int>(C::n), Qt::AscendingOrder);
        SelectRows(table, {0, 2});
        Press(table, QKeySequence::Copy);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 4); // header, two rows, the last line's end
        QVERIFY(lines[0].startsWith(QStringLiteral("№\tD, мм\tL, мм\td, мм\tn, об/мин\t")));
        QCOMPARE(lines[1].split('\t').size(), TRunListModel::ColumnCount);
        QCOMPARE(lines[1].section('\t', 0, 0), QStringLiteral("2"));
        QCOMPARE(lines[2].section('\t', 4, 4), QStringLiteral("100"));

        // Cancelling the question keeps the runs; agreeing removes them, in one change of the
        // set, and the undo puts them back in one.
        const auto before = state->Set.Takes();
        int changes = 0;
        connect(&state->SetChanges, &TSetChanges::changed, this, [&changes] { ++changes; });
        QCOMPARE(Press(table, QKeySequence::Delete, QStringLiteral("Отмена")),
                 QStringList{QStringLiteral("Удалить из набора выбранные расчеты (2)?")});
        QCOMPARE(state->Set.Size(), 4u);
        Press(table, QKeySequence::Delete, QStringLiteral("Удалить"));
        QCOMPARE(state->Set.Size(), 2u);
        QCOMPARE(changes, 1);
        QCOMPARE(Column(table, C::n), (QStringList{"61", "101"}));
        QCOMPARE(Find<QToolButton>("RunCount")->text(), QStringLiteral("2 расч."));
        QVERIFY(state->Set.Unsaved());
        // Ctrl+Z puts them back where they were, once.
        Press(table, QKeySequence::Undo);
        QCOMPARE(state->Set.Takes(), before);
        QCOMPARE(changes, 2);
        Press(table, QKeySequence::Undo);
        QCOMPARE(state->Set.Size(), 4u);
        QCOMPARE(Find<QToolButton>("RunCount")->text(), QStringLiteral("4 расч."));
    }

    // Each run's group by name, sorted by the group's place in the set; the note typed into its
    // cell goes into the set as unsaved work, while the list keeps its selection and an open
    // editor through notes and assumptions changed elsewhere.
    void groupAndNoteColumns() {
        using C = TRunListModel::TColumn;
        AddRuns({"100"});
        const quillmar::TTakes run = state->Set.Takes()[0];
        state->Set.Clear();
        state->Set.Append({run, run}, state->Set.AddGroup({"n 60…70 / 10"}));
        state->Set.Add(run);
        QTableView* table = Table(OpenList());
        QCOMPARE(Column(table, C::Group),
                 (QStringList{"n 60…70 / 10", "n 60…70 / 10", "Добавленные"}));
        table->sortByColumn(static_cast<int>(C::Group), Qt::AscendingOrder);
        QCOMPARE(Column(table, C::Number), (QStringList{"3", "1", "2"}));
        QCOMPARE(table->model()->headerData(static_cast<int>(C::Note), Qt::Horizontal),
                 QVariant(QStringLiteral("Примечание")));

        table->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(table->window()));
        const QModelIndex note = table->model()->index(1, static_cast<int>(C::Note));
        table->setCurrentIndex(note);
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("shaft 7"));
        state->Set.SetNote(2, "другой");
        quillmar::TCheckAssumptions a = state->Set.NextAssumptions();
        a.bandWidth = 40;
        state->Set.SetRunAssumptions({0, 1, 2}, a);
        QCOMPARE(table->indexWidget(note), editor);
        QCOMPARE(editor->text(), QStringLiteral("shaft 7"));
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return state->Set.Takes()[0].Note == "shaft 7"; }));
        QCOMPARE(Cell(table, 1, C::Note), QStringLiteral("shaft 7"));
        QCOMPARE(Cell(table, 0, C::Note), QStringLiteral("другой"));
        QVERIFY(state->Set.Unsaved());
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table->selectionModel()->selectedRows()[0].row(), 1);

        // A double click on a note edits it rather than show the run.
        QSignalSpy shown(table, &QTableView::activated);
        const QModelIndex other = table->model()->index(0, static_cast<int>(C::Note));
        const QPoint at = table->visualRect(other).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(qobject_cast<QLineEdit*>(table->indexWidget(other)));
        QCOMPARE(shown.count(), 0);
    }

    // Ctrl+C quotes a cell as the CSV table does: a tab or a line break in a note stays in its
    // cell and its row; a text a spreadsheet would take for a formula is kept as text.
    void copiedCellsQuotedAsTheCsvTable() {
        AddRuns({"100"});
        const quillmar::TTakes run = state->Set.Takes()[0];
        state->Set.Append({run, run}, state->Set.AddGroup({"=cmd|' /C calc'!A0"}));
        state->Set.SetNote(0, "=1+2\tкв \"A\"\nстрока");
        state->Set.SetNote(1, "@SUM(A1)");
        state->Set.SetNote(2, "-2+3");
        QTableView* table = Table(OpenList());
        SelectRows(table, {0, 1, 2});
        Press(table, QKeySequence::Copy);
        const QString text = QApplication::clipboard()->text();
        const QStringList rows = text.split(QStringLiteral("\n"));
        QCOMPARE(rows.size(), 6); // the header, a row of two lines, two rows, the last line's end
        QCOMPARE(rows[3].count('\t'), TRunListModel::ColumnCount - 1);
        QCOMPARE(rows[1].count('\t'), TRunListModel::ColumnCount); // one in the note's quotes
        QVERIFY(rows[1].endsWith(QStringLiteral("\tДобавленные\t\"'=1+2\tкв \"\"A\"\"")));
        QCOMPARE(rows[2], QStringLiteral("строка\""));
        QVERIFY(rows[3].endsWith(QStringLiteral("\t'=cmd|' /C calc'!A0\t'@SUM(A1)")));
        QVERIFY(rows[4].endsWith(QStringLiteral("\t'=cmd|' /C calc'!A0\t'-2+3")));
        QCOMPARE(rows[3].section('\t', 4, 4), QStringLiteral("100"));
    }

    // Ctrl+S in the list saves the process sheet of the selected runs only, a page each.
    void sheetOfTheSelectedRuns() {
        AddRuns({"100", "60", "80"});
        QTableView* table = Table(OpenList());
        SelectRows(table, {0, 2});
        chooser.answer = TSaveChoice{Path(QStringLiteral("Selected.pdf")), 0};
        Press(table, QKeySequence::Save);
        WaitForRun();
        const QString text = PdfText(chooser.answer->path);
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
        QVERIFY(text.contains(QStringLiteral("Расчет №1")));
        QVERIFY(text.contains(QStringLiteral("Расчет №3")));
        QVERIFY(!text.contains(QStringLiteral("Расчет №2")));
    }

    // A removal is undone after changes that leave every run where it was: a note, the
    // assumptions, runs added after them. Once the set was reset or opened, the runs would go back
    // among others: Ctrl+Z says so, and changes nothing.
    void undoAfterOtherChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("undone");
        QTest::newRow("a note") << QStringLiteral("note") << true;
        QTest::newRow("the assumptions") << QStringLiteral("assumptions") << true;
        QTest::newRow("a run added") << QStringLiteral("add") << true;
        QTest::newRow("a reset") << QStringLiteral("reset") << false;
    }

    void undoAfterOtherChanges() {
        QFETCH(QString, change);
        QFETCH(bool, undone);
        AddRuns({"100", "60", "80"});
        QTableView* table = Table(OpenList());
        SelectRows(table, {1});
        Press(table, QKeySequence::Delete, QStringLiteral("Удалить"));
        QCOMPARE(state->Set.Size(), 2u);
        if (change == QLatin1String("note")) {
            state->Set.SetNote(1, "вал 7");
        } else if (change == QLatin1String("assumptions")) {
            quillmar::TCheckAssumptions a = state->Set.NextAssumptions();
            a.passLimit = 0.1;
            state->Set.SetRunAssumptions({0, 1}, a);
        } else if (change == QLatin1String("add")) {
            Edit("Edit5")->setText(QStringLiteral("90"));
            QVERIFY(Solve().isEmpty());
            QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        } else {
            QTest::mouseClick(Button("Button4"), Qt::LeftButton); // Reset
        }
        const auto before = state->Set.Takes();
        const QStringList said = Press(table, QKeySequence::Undo);
        if (undone) {
            QVERIFY(said.isEmpty());
            QCOMPARE(state->Set.Size(), before.size() + 1);
            QCOMPARE(state->Set.Takes()[1].n, 60.0);
            QCOMPARE(Column(table, TRunListModel::TColumn::Number).size(),
                     static_cast<qsizetype>(before.size() + 1));
        } else {
            QCOMPARE(said, QStringList{Q(Langs[0].RunList[quillmar::TRunListText::UndoTooLate])});
            QCOMPARE(state->Set.Takes(), before);
            QCOMPARE(table->model()->rowCount(), 0);
        }
        // Nothing more to put back, and nothing to say.
        QVERIFY(Press(table, QKeySequence::Undo).isEmpty());
    }

    // A series' batches come while the user has scrolled, selected two runs and types a note:
    // the editor stays open with what is typed, the same runs stay selected and the runs seen
    // stay where they are on screen, also sorted by a figure the new runs fall among. The note
    // goes into its run.
    void editorSelectionAndScrollOutlastRunsComingIn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::newRow("by number") << int(TRunListModel::TColumn::Number) << Qt::AscendingOrder;
        QTest::newRow("by n, descending") << int(TRunListModel::TColumn::n) << Qt::DescendingOrder;
    }

    void editorSelectionAndScrollOutlastRunsComingIn() {
        using C = TRunListModel::TColumn;
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        AddRuns({"100"});
        const quillmar::TTakes run = state->Set.Takes()[0];
        state->Set.Clear();
        // The series' values, odd ones first and even ones in the batches while the list is used.
        const auto batch = [&run](int first) {
            std::vector<quillmar::TTakes> takes(100, run);
            for (int i = 0; i < 100; ++i)
                takes[static_cast<std::size_t>(i)].n = first + 2 * i;
            return takes;
        };
        const std::size_t series = state->Set.AddGroup({"n 1…400 / 1"});
        state->Set.Append(batch(1), series);
        QTableView* table = Table(OpenList());
        table->sortByColumn(column, order);
        const auto rowOf = [table](int number) {
            return static_cast<int>(Column(table, C::Number).indexOf(QString::number(number)));
        };
        // Run 60 at the top of the list, it and the next row selected, its note being typed.
        const int row = rowOf(60);
        const QModelIndex note = table->model()->index(row, static_cast<int>(C::Note));
        table->scrollTo(note, QAbstractItemView::PositionAtTop);
        table->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(table->window()));
        table->setFocus();
        table->setCurrentIndex(note);
        table->selectionModel()->select(table->model()->index(row + 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QStringList selected{Cell(table, row, C::Number), Cell(table, row + 1, C::Number)};
        selected.sort();
        QCOMPARE(Cell(table, table->rowAt(0), C::Number), QStringLiteral("60"));
        const int scroll = table->verticalScrollBar()->value();
        QTest::keyClick(table, Qt::Key_F2);
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("shaft 7"));

        for (int first : {2, 202}) {
            state->Set.Append(batch(first), series);
            QApplication::processEvents();
        }
        QCOMPARE(table->model()->rowCount(), 300);
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("shaft 7"));
        QCOMPARE(QApplication::focusWidget(), editor.data());
        QCOMPARE(Cell(table, table->currentIndex().row(), C::Number), QStringLiteral("60"));
        QStringList still;
        for (const QModelIndex& index : table->selectionModel()->selectedRows())
            still << Cell(table, index.row(), C::Number);
        still.sort();
        QCOMPARE(still, selected);
        QCOMPARE(Cell(table, table->rowAt(0), C::Number), QStringLiteral("60"));
        if (column == int(C::Number))
            QCOMPARE(table->verticalScrollBar()->value(), scroll);

        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return state->Set.Takes()[59].Note == "shaft 7"; }));
        QCOMPARE(Cell(table, rowOf(60), C::Note), QStringLiteral("shaft 7"));
    }

    // During a running series the selected runs can be copied, saved as a sheet and removed,
    // while the series goes on adding its runs.
    void selectedRunsUsableDuringASeries() {
        FillWorkpiece();
        // Long runs, so that the series outlasts what the test does meanwhile.
        Edit("Edit8")->setText(QStringLiteral("1500"));
        QTest::mouseClick(Button("Button7"), Qt::LeftButton);
        auto* series = form->findChild<QDialog*>(QStringLiteral("SeriesDialog"));
        QVERIFY(series);
        series->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(0);
        series->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1"));
        series->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("10000"));
        series->findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("1"));
        QTest::mouseClick(series->findChild<QPushButton*>(QStringLiteral("Button1")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(state->Set.Size() >= 3, 30'000);
        // Its progress shows after half a second, taking the keyboard once.
        QTRY_VERIFY_WITH_TIMEOUT(series->findChild<QWidget*>(QStringLiteral("RunProgress")),
                                 30'000);
        QTableView* table = Table(OpenList());
        SelectRows(table, {0, 2});

        Press(table, QKeySequence::Copy);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[2].section('\t', 0, 0), QStringLiteral("3"));

        chooser.answer = TSaveChoice{Path(QStringLiteral("Selected.pdf")), 0};
        Press(table, QKeySequence::Save);
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(chooser.answer->path); }, 30'000));
        WaitForRun();
        const QString text = PdfText(chooser.answer->path);
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
        QVERIFY(text.contains(QStringLiteral("Расчет №3")));

        const std::size_t runs = state->Set.Size();
        Press(table, QKeySequence::Delete, QStringLiteral("Удалить"));
        QVERIFY(state->Set.Takes()[0].n != 1.0);
        QVERIFY(!Button("Button7")->isEnabled()); // the series goes on
        QTRY_VERIFY_WITH_TIMEOUT(state->Set.Size() > runs, 30'000);
        QTest::keyClick(series, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(Button("Button7")->isEnabled(), 30'000);
    }

    // Enter (or a double click) shows the run as it was shown when made, solving nothing new.
    void activatingARunShowsItInTheWindow() {
        AddRuns({"100", "60"});
        const quillmar::TTakes first = state->Set.Takes()[0];
        QTableView* table = Table(OpenList());
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::keyClick(table, Qt::Key_Return);
        WaitForRun();
        QCOMPARE(Edit("Edit5")->text(), QStringLiteral("100"));
        QCOMPARE(Edit("Edit1")->text(), QStringLiteral("100"));
        QCOMPARE(Combo("ComboBox1")->currentText(), Combo("ComboBox1")->itemText(0));
        QString log = QString::fromStdString(quillmar::LogText(first));
        log.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        log.chop(1);
        QCOMPARE(Memo()->PlainText(), log);
        QCOMPARE(Grid()->item(2, 1)->text(),
                 QStringLiteral("%1°").arg(Cell(table, 0, TRunListModel::TColumn::Alpha)));
        // Already in the set: nothing for Add, nothing new for Solve.
        QVERIFY(!Button("Button2")->isEnabled());
        QVERIFY(!Button("Button1")->isEnabled());
        QCOMPARE(state->Set.Size(), 2u);
    }

    void titleNamesTheSetFileAndItsUnsavedMark() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Quillmar"));
        AddRuns({"100"});
        QCOMPARE(form->windowTitle(), QStringLiteral("Quillmar"));
        chooser.answer = TSaveChoice{Path(QStringLiteral("shaft.quillmar")), 2};
        Save();
        QCOMPARE(form->windowTitle(), QStringLiteral("shaft.quillmar — Quillmar"));
        AddRuns({"60"});
        QCOMPARE(form->windowTitle(), QStringLiteral("shaft.quillmar* — Quillmar"));
        // A table written is not the set's file.
        chooser.answer = TSaveChoice{Path(QStringLiteral("shaft.csv")), 1};
        Save();
        QCOMPARE(form->windowTitle(), QStringLiteral("shaft.quillmar — Quillmar"));
        QTest::mouseClick(Button("Button4"), Qt::LeftButton);
        QCOMPARE(form->windowTitle(), QStringLiteral("Quillmar"));
        form->OpenSetFile(Path(QStringLiteral("shaft.quillmar")));
        WaitForRun();
        QCOMPARE(state->Set.Size(), 1u);
        QCOMPARE(form->windowTitle(), QStringLiteral("shaft.quillmar — Quillmar"));
        // Shown as the file's last run, made at 100 rpm, though 60 was the last solved.
        WaitForRun();
        QCOMPARE(Edit("Edit5")->text(), QStringLiteral("100"));
        QCOMPARE(Grid()->rowCount(), 6);
    }

    // Fields typed since the last run shown are the user's work: opening a file keeps them.
    void openingKeepsTypedFields() {
        AddRuns({"100"});
        chooser.answer = TSaveChoice{Path(QStringLiteral("shaft.quillmar")), 2};
        Save();
        Edit("Edit1")->setText(QStringLiteral("250"));
        form->OpenSetFile(Path(QStringLiteral("shaft.quillmar")));
        WaitForRun();
        QCOMPARE(state->Set.Size(), 1u);
        QCOMPARE(Edit("Edit1")->text(), QStringLiteral("250"));
        // A run made and not added is kept too.
        Edit("Edit1")->setText(QStringLiteral("100"));
        Edit("Edit5")->setText(QStringLiteral("60"));
        QVERIFY(Solve().isEmpty());
        form->OpenSetFile(Path(QStringLiteral("shaft.quillmar")));
        WaitForRun();
        QCOMPARE(Edit("Edit5")->text(), QStringLiteral("60"));
        QVERIFY(Button("Button2")->isEnabled());
    }

    // The list beside the table checks each group the graph draws; unchecking one takes its
    // line off the graph at once, without marking the set unsaved.
    void groupsShownOrHiddenOnTheGraph() {
        AddRuns({"100", "60"});
        auto series = state->Set.Takes();
        for (auto& take : series)
            take.n += 5;
        state->Set.Append(series, state->Set.AddGroup({"n 65…105 / 40"}));
        QDialog* list = OpenList();
        QVERIFY(list);
        auto* groups = list->findChild<QListWidget*>(QStringLiteral("RunGroups"));
        QVERIFY(groups);
        QCOMPARE(groups->count(), 2);
        QCOMPARE(groups->item(0)->text(), QStringLiteral("Добавленные (2)"));
        QCOMPARE(groups->item(1)->text(), QStringLiteral("n 65…105 / 40 (2)"));

        auto* graph = new TForm2(*state, chooser, form.get());
        graph->ShowItem(5);
        QVERIFY(QTest::qWaitForWindowExposed(graph));
        QChart* chart = graph->findChild<QChartView*>(QStringLiteral("Chart1"))->chart();
        const auto legend = [chart] {
            QStringList names;
            for (const QAbstractSeries* series : chart->series())
                if (series->objectName() == QLatin1String("GroupLegend"))
                    names << series->name();
            return names;
        };
        const auto lineSeries = [chart] {
            for (QAbstractSeries* series : chart->series())
                if (series->objectName() == QLatin1String("Series1"))
                    return static_cast<QXYSeries*>(series)->points().size();
            return qsizetype{-1};
        };
        QCOMPARE(legend(), (QStringList{"Добавленные", "n 65…105 / 40"}));
        QCOMPARE(lineSeries(), 0); // two lines: both drawn in one pass

        const bool unsaved = state->Set.Unsaved();
        const std::uint64_t revision = state->Set.Revision();
        groups->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(!state->Set.GroupShown(0));
        QTRY_COMPARE(legend(), QStringList{});
        QCOMPARE(lineSeries(), 2); // the series alone, as one group draws
        QCOMPARE(state->Set.Unsaved(), unsaved);
        QCOMPARE(state->Set.Revision(), revision);

        groups->item(0)->setCheckState(Qt::Checked);
        QTRY_COMPARE(legend().size(), 2);
        QCOMPARE(groups->item(0)->checkState(), Qt::Checked);
    }
};

QTEST_MAIN(TRunListTest)
#include "RunListTest.moc"
