// SPDX-License-Identifier: GPL-3.0-or-later
// The language switch: the form, the tooltips and Qt's own texts follow it.

#include "main/MainWindowFixture.h"

// Drives the main window through its language box and checks that the visible texts change with
// it, while what was written earlier stays as it was. Languages are picked by keyboard in
// ComboBox2, and the expected strings come either from literals or from the Langs table, where
// index 0 is Russian and 1 is English. The tests depend on order: a Russian state is recorded
// first, then the switch is made, then both are compared. Qt's own dialogs are checked live, with
// a timer reading the save dialog while it blocks the test.
class LanguageTest : public TMainWindowFixture {
    Q_OBJECT

private slots:
    // Every field and button tells what it is in the language of the box; a field its unit as
    // the label beside it shows it, and how numbers are typed.
    void tooltipsFollowTheLanguage() {
        // Reads the tooltips afresh at each call, keyed by object name, so the maps taken in two
        // languages can be compared control by control or as a whole.
        const auto tips = [this] {
            QMap<QString, QString> tips;
            for (QWidget* control : FieldsAndButtons(form.get()))
                tips[control->objectName()] = control->toolTip();
            return tips;
        };
        // Two fields may share one unit label: Edit7 and Edit8 both go with Label14, Edit9 and
        // Edit10 with Label18.
        const QList<std::pair<const char*, const char*>> unitLabels = {
            {"Edit1", "Label2"},  {"Edit2", "Label4"},  {"Edit3", "Label6"},
            {"Edit5", "Label10"}, {"Edit6", "Label12"}, {"Edit7", "Label14"},
            {"Edit8", "Label14"}, {"Edit9", "Label18"}, {"Edit10", "Label18"}};
        QMap<QString, QString> russian;
        // The first pass records the Russian tips, the second must differ from them, and the third
        // must equal them again, so nothing of the English is left behind.
        for (const int lang : {0, 1, 0}) {
            PickWithKeys(Combo("ComboBox2"), lang);
            const quillmar::TLang& l = Langs[static_cast<std::size_t>(lang)];
            const auto shown = tips();
            // The loop below checks just the controls it is given; these four names make sure that
            // the list is not empty or short of a kind.
            for (const char* name : {"Edit7", "ComboBox1", "Button4", "Button7"})
                QVERIFY2(shown.contains(QLatin1String(name)), name);
            // The chosen wire's whole name and velocity over what the material box is.
            QVERIFY(shown[QStringLiteral("ComboBox1")].startsWith(
                Combo("ComboBox1")->currentText() + QStringLiteral(", 3")));
            for (auto tip = shown.begin(); tip != shown.end(); ++tip) {
                const QString key = tip.key();
                // The wire box's first line is the chosen wire, not a table text, so it is cut off
                // before the lookup: "A\nB\nC" leaves "B\nC".
                const QString own =
                    key == QStringLiteral("ComboBox1") ? tip.value().section('\n', 1) : tip.value();
                QVERIFY2(TipFromTable(own, l.Tips), qPrintable(key + ": " + tip.value()));
                // The comparison works both ways: the line on typing numbers must be there for the
                // fields and the wire box, and must be absent from the buttons and other boxes.
                const bool number =
                    key.startsWith(QStringLiteral("Edit")) || key == QStringLiteral("ComboBox1");
                QCOMPARE(TipOfNumber(tip.value(), l.Tips[quillmar::TMainTip::NumberLine]), number);
                // Wrapped, not as wide as the screen.
                for (const QString& line : tip.value().split('\n'))
                    QVERIFY2(QFontMetrics(QToolTip::font()).horizontalAdvance(line) < form->width(),
                             qPrintable(line));
                if (lang == 1)
                    QVERIFY2(tip.value() != russian.value(key), qPrintable(key));
            }
            // The comma ties the unit to its place in the tip: with Label14 reading "mm" in
            // English, the squeezed tip of Edit7 must contain ",mm".
            for (const auto& [edit, label] : unitLabels)
                QVERIFY2(Squeezed(shown.value(QLatin1String(edit)))
                             .contains(',' + Find<QLabel>(label)->text()),
                         edit);
            QVERIFY(shown.value(QStringLiteral("ComboBox1"))
                        .contains(Q(l.Units[quillmar::TUnit::Mpm])));
            // An empty map marks the first pass, which has nothing to compare with yet; the third
            // finds it filled.
            if (lang == 0 && !russian.isEmpty())
                QCOMPARE(shown, russian);
            else if (lang == 0)
                russian = shown;
        }
    }

    void languageSwitch() {
        // A finished run and an added set leave Russian text in the log, the grid and the set
        // before the switch; the later checks need all three.
        SucceedRun();
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        const QString russianLog = Memo()->PlainText();
        // Taken before the switch, since the label's text changes width while this edge must stay
        // put.
        const int fromRight = Find<QLabel>("Label15")->geometry().right();

        PickWithKeys(Combo("ComboBox2"), 1);
        QCOMPARE(state->LangIndex, 1);
        const QList<std::pair<const char*, QString>> english = {
            {"Label1", "Workpiece D"},
            {"Label7", "Wire Material"},
            {"Label10", "rpm"},
            {"Label11", "Thickness Δ"},
            {"Label14", "mm"},
            {"Label15", "From"},
            {"Label16", "to"},
            {"Label19", "From"},
            {"Label20", "to"},
            {"Label21", "Set"},
            {"GroupBox1", "Distance h"},
            {"GroupBox2", "Angle α"},
            {"Button1", "Solve"},
            {"Button2", "Add"},
            {"Button3", "Graph"},
            {"Button4", "Reset"},
            {"Button5", "Save"},
            {"Button6", "Scheme"},
            {"Label18", "°"},
            {"Label13", ""},
            {"ComboBox1", "ПП-Нп-14ст"},
        };
        for (const auto& [name, text] : english)
            QCOMPARE(TextOf(Find(name)), text);
        QCOMPARE(Tabs()->tabText(0), QStringLiteral("Optimal modes"));
        QCOMPARE(Tabs()->tabText(1), QStringLiteral("Solving"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Quillmar"));
        CheckCaptionsClear();
        const std::unique_ptr<QMenu> logMenu(Memo()->CreateContextMenu());
        QCOMPARE(logMenu->actions().value(0)->text(), QStringLiteral("Copy"));
        QCOMPARE(logMenu->actions().value(1)->text(), QStringLiteral("Select All"));
        // The right-aligned label grows to the left.
        QCOMPARE(Find<QLabel>("Label15")->geometry().right(), fromRight);
        QVERIFY(Find<QLabel>("Label15")->x() < 15);
        // What was written before the switch keeps its language.
        QCOMPARE(Memo()->PlainText(), russianLog);
        // The grid keeps its Russian heading until the next Solve fills it again, as the check
        // after that run shows.
        QCOMPARE(Grid()->item(0, 0)->text(), Q(Langs[0].Reports[quillmar::TReport::Velocities]));

        Edit("Edit5")->setText(QStringLiteral("110"));
        QVERIFY(Solve().isEmpty());
        QCOMPARE(Lines(Memo()->PlainText()).value(17),
                 QString(30, QLatin1Char(' ')) + QStringLiteral("Solving"));
        QCOMPARE(Grid()->item(0, 0)->text(), QStringLiteral("Velocities"));
        // An empty field makes the run fail, which shows that error messages use the new language
        // too and that the button's caption survives a failed run.
        Edit("Edit3")->clear();
        QCOMPARE(Solve(), QStringList{Q(Langs[1].Errors[quillmar::TError::Conversion])});
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Solve"));

        // The set's headings take the language of the moment of saving.
        chooser.answer = TSaveChoice{Path(QStringLiteral("Report.txt")), 0};
        Save();
        QVERIFY(
            ReadFile(chooser.answer->path)
                .startsWith(
                    QStringLiteral("\uFEFFSolving №1\r\n==========================\r\n").toUtf8()));
        // The set was added while the form was Russian, so its body stays Russian under the
        // English heading: one file holds both languages.
        QVERIFY(QString::fromUtf8(ReadFile(chooser.answer->path))
                    .contains(Q(Langs[0].Reports[quillmar::TReport::InitialData])));

        // Back in Russian the range labels take the table's lower-case texts.
        PickWithKeys(Combo("ComboBox2"), 0);
        QCOMPARE(state->LangIndex, 0);
        for (const char* name : {"Label15", "Label19"})
            QCOMPARE(Find<QLabel>(name)->text(), QStringLiteral("от"));
        for (const char* name : {"Label16", "Label20"})
            QCOMPARE(Find<QLabel>(name)->text(), QStringLiteral("до"));
        QCOMPARE(Button("Button1")->text(), QStringLiteral("Расчет"));
    }

    // Qt's own texts follow the language box: the message boxes' and the save dialog's
    // buttons, the fields' right-click menu. The save dialog's columns fit their texts.
    void qtTextsFollowTheLanguage_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("selectAll");
        QTest::addColumn<QStringList>("dialogButtons");
        QTest::newRow("English") << 1 << QStringLiteral("Cancel") << QStringLiteral("Select All")
                                 << QStringList{"Save", "Cancel"};
        QTest::newRow("back to Russian")
            << 0 << QStringLiteral("Отмена") << QStringLiteral("Выделить всё")
            << QStringList{"Сохранить", "Отмена"};
    }

    void qtTextsFollowTheLanguage() {
        QFETCH(int, lang);
        QFETCH(QString, cancel);
        QFETCH(QString, selectAll);
        QFETCH(QStringList, dialogButtons);
        // English is always picked first, so that the Russian row tests a real return and not
        // merely the language the form starts in.
        PickWithKeys(Combo("ComboBox2"), 1);
        PickWithKeys(Combo("ComboBox2"), lang);

        // Qt's Russian for OK is "OK"; a question's Cancel tells the languages apart.
        const QMessageBox box(QMessageBox::Question, {}, {},
                              QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
        const std::unique_ptr<QMenu> menu(Edit("Edit1")->createStandardContextMenu());
        // The shortcut follows the action's text after a tab, and is cut off before comparing.
        QCOMPARE(menu->actions().last()->text().remove(QRegularExpression("\\t.*")), selectAll);

        // The dialog needs a row to list, and a long name puts the column widths to the test.
        QFile file(Path(QStringLiteral("a report with a long name.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir->path());
        QStringList buttons;
        QList<int> cut; // columns narrower than their texts
        // ChooseSaveFile does not return until the dialog closes, so the timer, started before the
        // call, has to inspect and close it from within the dialog's own event loop.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before the waits below: they process events, and another tick would run this
            // code again and collect the buttons twice.
            poll.stop();
            for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
                buttons << button->text();
            // Held by its base type because sizeHintForColumn is public there but protected in
            // QTreeView.
            QAbstractItemView* view = dialog->findChild<QTreeView*>();
            // The file model fills in the background, so the widths mean nothing until a row has
            // arrived.
            QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; });
            QTest::qWait(50);
            const QHeaderView* header = static_cast<QTreeView*>(view)->header();
            // Column 0 is left out. The others must fit the wider of contents and heading: with
            // hints of 80 and 60, a section of 70 counts as cut.
            for (int column = 1; column < header->count(); ++column)
                if (header->sectionSize(column) <
                    std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column)))
                    cut << column;
            // Ends the blocking call with no choice made, which is the empty answer the test
            // expects.
            dialog->reject();
        });
        poll.start(5);
        DialogFileChooser real;
        QVERIFY(!real.ChooseSaveFile(
            form.get(),
            {QStringLiteral("Report"), {QStringLiteral("Text (*.txt)")}, {QStringLiteral("txt")}}));
        // The current folder belongs to the whole process, and a failing QCOMPARE leaves the test
        // at once, so it is put back before the comparisons.
        QDir::setCurrent(cwd);
        QCOMPARE(buttons, dialogButtons);
        QCOMPARE(cut, QList<int>{});
    }

    // Text typed into the language box names no language: the current one stays.
    void typedLanguageKeepsCurrent_data() {
        QTest::addColumn<QString>("typed");
        // The second row is the harder one: even the exact name of a listed language, when typed,
        // does not count as picking it.
        QTest::newRow("nonsense") << QStringLiteral("Deutsch");
        QTest::newRow("a listed name") << QStringLiteral("English");
    }

    void typedLanguageKeepsCurrent() {
        QFETCH(QString, typed);
        auto* box = Combo("ComboBox2");
        ReplaceTyped(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        // Leaving the box gives it a second chance, after Return, to act on the typed text;
        // neither may change the language.
        Edit("Edit1")->setFocus();
        QCOMPARE(state->LangIndex, 0);
        QCOMPARE(Find<QLabel>("Label1")->text(), QStringLiteral("Диаметр детали D"));
        QCOMPARE(Solve(), QStringList{Q(Langs[0].Errors[quillmar::TError::Conversion])});
    }
};

QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
