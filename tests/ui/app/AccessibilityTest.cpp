// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the windows, through Qt's accessible interfaces: every control
// named in the interface's language, and the results with their text.

#include <set>

#include <QAbstractItemView>
#include <QChartView>
#include <QListWidget>

#include "app/EveryWindowFixture.h"

namespace {

// Every text of the lists a control's name may come from, in one language.
std::set<QString> NameTexts(const quillmar::TLang& l) {
    std::set<QString> texts;
    for (const std::vector<std::string>* list :
         std::initializer_list<const std::vector<std::string>*>{
             &l.LabelCaptions, &l.Buttons, &l.GroupCaptions, &l.Tabs, &l.Reports, &l.Series,
             &l.Access, &l.ModeCheck, &l.Plan, &l.CheckAssumptions, &l.RunList, &l.GraphValues})
        for (const std::string& text : *list)
            texts.insert(Q(text));
    return texts;
}

// The interface's descendants, depth first, the interface itself first.
void Walk(QAccessibleInterface* iface, QList<QAccessibleInterface*>& all, int depth = 0) {
    if (!iface || depth > 12)
        return;
    all << iface;
    for (int i = 0; i < iface->childCount(); ++i)
        Walk(iface->child(i), all, depth + 1);
}

QList<QAccessibleInterface*> Tree(QObject* root) {
    QList<QAccessibleInterface*> all;
    Walk(QAccessible::queryAccessibleInterface(root), all);
    return all;
}

QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class AccessibilityTest : public TEveryWindowFixture {
    Q_OBJECT

private slots:
    // A control is named by its caption or its label in the language shown, never by what it
    // holds, and follows a language switch.
    void everyControlIsNamed_data() {
        QTest::addColumn<int>("lang");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }

    void everyControlIsNamed() {
        QFETCH(int, lang);
        ChooseLanguage(1 - lang);
        ChooseLanguage(lang);
        const std::set<QString> texts = NameTexts(Langs[std::size_t(lang)]);
        for (QWidget* window : OpenEveryWindow()) {
            const QList<QWidget*> controls = FocusableControls(window);
            QVERIFY(controls.size() >= 2);
            for (QWidget* control : controls) {
                const QString name = NameOf(control);
                const QString what = window->objectName() + '/' + control->objectName() + '(' +
                                     control->metaObject()->className() + "): \"" + name + '"';
                QVERIFY2(texts.contains(name), qPrintable(what));
                // Its edit line and list take its focus in turn, and say its name too.
                if (auto* box = qobject_cast<QComboBox*>(control)) {
                    QVERIFY2(name != box->currentText(), qPrintable(what));
                    QCOMPARE(NameOf(box->view()), name);
                    if (box->lineEdit())
                        QCOMPARE(NameOf(box->lineEdit()), name);
                }
            }
        }
        // The four range fields say which end of which range they are.
        QCOMPARE(NameOf(Edit("Edit7")),
                 Q(Langs[std::size_t(lang)].Access[quillmar::TAccessText::DistanceFrom]));
        QCOMPARE(NameOf(Edit("Edit10")),
                 Q(Langs[std::size_t(lang)].Access[quillmar::TAccessText::AngleTo]));
        // A field's description says what it is and its unit, a button's what it does.
        QVERIFY(Of(Edit("Edit1"))
                    ->text(QAccessible::Description)
                    .contains(Q(Langs[std::size_t(lang)].Units[quillmar::TUnit::Mm])));
        QVERIFY(!Of(Button("Button4"))->text(QAccessible::Description).isEmpty());
        // A button's key beside its caption.
        QCOMPARE(
            Of(Button("Button6"))
                ->actionInterface()
                ->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
            QStringList{
                QKeySequence(Q(Langs[std::size_t(lang)].AccessKeys[quillmar::TAccessKey::Scheme]))
                    .toString()});
    }

    // The summary and the log are in the tree under the tab control, with their text.
    void resultsAreInTheTree() {
        OpenEveryWindow();
        QAccessibleInterface* tabs = Of(Tabs());
        QCOMPARE(tabs->role(), QAccessible::PageTabList);
        QCOMPARE(tabs->childCount(), 2 + 2);
        QCOMPARE(tabs->child(0)->role(), QAccessible::PageTab);
        QCOMPARE(tabs->child(1)->text(QAccessible::Name), Tabs()->tabText(1));
        QVERIFY(tabs->child(0)->state().selected);
        QCOMPARE(tabs->indexOfChild(tabs->child(1)), 1);
        QCOMPARE(tabs->child(1)->parent()->object(), Tabs());

        QList<QAccessibleInterface*> all = Tree(form.get());
        QVERIFY(all.contains(Of(Grid())));
        QVERIFY(all.contains(Of(Memo())));
        // Each summary row's key and value, as shown.
        QAccessibleTableInterface* table = Of(Grid())->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), Grid()->rowCount());
        for (int row = 0; row < Grid()->rowCount(); ++row)
            for (int column = 0; column < 2; ++column)
                QCOMPARE(table->cellAt(row, column)->text(QAccessible::Name),
                         Grid()->item(row, column)->text());

        // The log as text, by lines: what the view holds, counted as a screen reader counts.
        QAccessibleInterface* log = Of(Memo());
        QCOMPARE(log->role(), QAccessible::EditableText);
        QCOMPARE(log->text(QAccessible::Name), Tabs()->tabText(1));
        QVERIFY(log->state().readOnly && log->state().multiLine);
        QAccessibleTextInterface* text = log->textInterface();
        QVERIFY(text);
        const QString plain = Memo()->PlainText();
        QCOMPARE(text->characterCount(), plain.size());
        QCOMPARE(text->text(0, text->characterCount()), plain);
        const QStringList lines = Lines(plain);
        int start = -1, end = -1;
        const int second = int(lines[0].size()) + 1 + 2;
        QCOMPARE(text->textAtOffset(second, QAccessible::LineBoundary, &start, &end), lines[1]);
        QCOMPARE(start, lines[0].size() + 1);
        QCOMPARE(text->textAfterOffset(second, QAccessible::LineBoundary, &start, &end), lines[2]);
        QCOMPARE(text->textBeforeOffset(second, QAccessible::LineBoundary, &start, &end), lines[0]);
        // The cursor and the selection are the view's.
        ClickTab(1);
        Memo()->setFocus();
        QTest::keyClick(Memo(), Qt::Key_Down);
        QTest::keyClick(Memo(), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(text->cursorPosition(), lines[0].size() + 1 + lines[1].size());
        QCOMPARE(text->selectionCount(), 1);
        text->setSelection(0, 0, 5);
        QCOMPARE(Memo()->SelectedText(), plain.left(5));

        // The check's and the plan's rows, the runs of the set and the chart with its points.
        auto* checkGrid = scheme->findChild<QTableWidget*>(QStringLiteral("CheckGrid"));
        QVERIFY(Of(checkGrid)->tableInterface()->rowCount() > 3);
        QCOMPARE(Of(checkGrid)->tableInterface()->cellAt(0, 1)->text(QAccessible::Name),
                 checkGrid->item(0, 1)->text());
        QVERIFY(Tree(scheme).contains(
            Of(scheme->findChild<QTableWidget*>(QStringLiteral("PlanGrid")))));
        auto* runTable = form->findChild<QAbstractItemView*>(QStringLiteral("RunTable"));
        QCOMPARE(Of(runTable)->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
                 QStringLiteral("1"));
        auto* chart = graph->findChild<QChartView*>(QStringLiteral("Chart1"));
        QCOMPARE(Of(chart)->text(QAccessible::Name), chart->chart()->title());
        QVERIFY2(Of(chart)->text(QAccessible::Description).contains(QStringLiteral("№1: 1; ")),
                 qPrintable(Of(chart)->text(QAccessible::Description)));
        // The drawing says what it shows.
        QVERIFY(Of(scheme->findChild<QLabel*>(QStringLiteral("Image1")))
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("V3")));
    }

    // What the colour marks is said too: the summary's sign, the list's flagged figures.
    void warningsAreSaid() {
        OpenEveryWindow();
        // A spot wider than the workpiece.
        Edit("Edit2")->setText(QStringLiteral("5"));
        QVERIFY(Solve().isEmpty());
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        QAccessibleTableInterface* table = Of(Grid())->tableInterface();
        QStringList said;
        for (int row = 0; row < Grid()->rowCount(); ++row)
            said << table->cellAt(row, 1)->text(QAccessible::Description);
        said.removeAll(QString());
        QVERIFY(!said.isEmpty());
        auto* runTable = form->findChild<QAbstractItemView*>(QStringLiteral("RunTable"));
        const int spot = 12;
        const QModelIndex flagged = runTable->model()->index(1, spot);
        QVERIFY(!flagged.data(Qt::AccessibleDescriptionRole).toString().isEmpty());
        QVERIFY(!flagged.data(Qt::DecorationRole).isNull());
        QVERIFY(runTable->model()->index(1, spot - 1).data(Qt::DecorationRole).isNull());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
