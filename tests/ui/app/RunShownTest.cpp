// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "Fixtures.h"
#include "UiTestSupport.h"
#include "app/AppState.h"
#include "app/QtText.h"
#include "main/Brendix.h"
#include "main/SummaryWarnings.h"
#include "tasks/Runner.h"
#include "widgets/ValueListEditor.h"

namespace {

using TChange = TRunShown::TChange;

quillmar::TSolveRun SolveFields(const TAppState& state, const quillmar::TFieldTexts& fields) {
    return quillmar::Solve(fields, state.Materials, state.Lang(), {}, {2026, 1, 2, 3, 4});
}

// The changes told since the last look, in order.
QList<TChange> Told(QSignalSpy& spy) {
    QList<TChange> told;
    for (const QList<QVariant>& signal : spy)
        told << signal.at(0).value<TChange>();
    spy.clear();
    return told;
}

} // namespace

// The run shown has one owner, the app state: what it holds, each change told once, whoever
// made it; and the main window's summary follows it with no scheme window beside.
class RunShownTest : public QObject {
    Q_OBJECT

private slots:
    void holdsTheRunItsCheckAndPlanAndWhatWaitsForAdd() {
        TAppState state;
        TRunShown& shown = state.Run;
        QSignalSpy spy(&shown, &TRunShown::changed);
        QVERIFY(!shown.Check() && !shown.Plan() && !shown.Unadded());

        const quillmar::TSolveRun run = SolveFields(state, StartUpFields());
        shown.Show(run, quillmar::MakeTake(run, 0, {}));
        QCOMPARE(Told(spy), QList{TChange::Run});
        QCOMPARE(shown.Summary().size(), std::size_t{6});
        QVERIFY(shown.Succeeded() && shown.Unadded());
        QCOMPARE(shown.Check()->bandWidth, 50.0);
        QVERIFY(shown.Plan()->possible);

        // Other assumptions for the next run, from a file or typed, check and plan it again,
        // once; a change of the set that brings none tells nothing.
        quillmar::TSetContents opened;
        opened.nextAssumptions.bandWidth = 40;
        state.Set.Load(opened);
        QCOMPARE(Told(spy), QList{TChange::Check});
        QCOMPARE(shown.Check()->bandWidth, 40.0);
        QCOMPARE(shown.Plan()->pitch, 10.0);
        quillmar::TCheckAssumptions typed = shown.Assumptions();
        typed.passLimit = 0.5;
        shown.SetAssumptions(typed);
        QCOMPARE(state.Set.NextAssumptions(), typed);
        QCOMPARE(Told(spy), QList{TChange::Check});
        QCOMPARE(shown.Check()->passLimit, 0.5);
        shown.SetAssumptions(typed);
        state.Set.Add(StartUpTake("120", 0));
        QVERIFY(Told(spy).isEmpty());

        // Add puts the waiting run into the set, once, under the assumptions shown.
        shown.Add();
        QCOMPARE(state.Set.Size(), std::size_t{2});
        QCOMPARE(state.Set.Takes().back().Recipe.fields, StartUpFields());
        QCOMPARE(state.Set.AssumptionsOf(1), typed);
        QCOMPARE(state.Set.AssumptionsOf(0), quillmar::TCheckAssumptions{});
        QVERIFY(!shown.Unadded());
        QCOMPARE(Told(spy), QList{TChange::Unadded});
        shown.Add();
        QCOMPARE(state.Set.Size(), std::size_t{2});
        QVERIFY(shown.Check()); // added, it is still the run shown

        // A run of the set shown again waits for no Add and brings its own assumptions, for
        // the next run too; a series' runs end the wait too.
        shown.ShowSetRun(run, state.Set.Takes()[0].Assumptions);
        QVERIFY(!shown.Unadded());
        QCOMPARE(shown.Assumptions(), quillmar::TCheckAssumptions{});
        QCOMPARE(state.Set.NextAssumptions(), quillmar::TCheckAssumptions{});
        QCOMPARE(shown.Check()->passLimit, 0.15);
        shown.Show(run, quillmar::MakeTake(run, 0, {}));
        shown.Forget();
        QVERIFY(!shown.Unadded());
        QCOMPARE(Told(spy), (QList{TChange::Run, TChange::Run, TChange::Unadded}));
    }

    // A failure after the fields were read leaves a plan and no check; fields that cannot be
    // read, neither.
    void aFailedRunKeepsThePlanOfWhatItRead() {
        TAppState state;
        quillmar::TFieldTexts fields = StartUpFields();
        fields.rpm = "0";
        state.Run.Show(SolveFields(state, fields), std::nullopt);
        QVERIFY(!state.Run.Succeeded());
        QVERIFY(state.Run.Summary().empty());
        QVERIFY(!state.Run.Check());
        QVERIFY(state.Run.Input() && state.Run.Plan());
        fields.rpm = "abc";
        state.Run.Show(SolveFields(state, fields), std::nullopt);
        QVERIFY(!state.Run.Input() && !state.Run.Plan() && !state.Run.Check());
    }

    // The summary's signs come from the run shown, not from a scheme window, which this main
    // window has none of.
    void theSummaryFollowsItWithoutASchemeWindow() {
        TAppState state;
        TScriptedChooser chooser;
        TForm1 form(state, chooser);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const quillmar::TFieldTexts fields = StartUpFields();
        const std::pair<const char*, QString> texts[] = {{"Edit1", Q(fields.diameter)},
                                                         {"Edit2", Q(fields.length)},
                                                         {"Edit3", Q(fields.nozzle)},
                                                         {"Edit5", Q(fields.rpm)},
                                                         {"Edit6", Q(fields.thickness)}};
        for (const auto& [name, text] : texts)
            form.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor(
            [&form] { return !form.findChild<TRunner*>(QStringLiteral("Runner"))->Running(); },
            30000));
        auto* summary = form.findChild<TValueListEditor*>(QStringLiteral("ValueListEditor1"));
        QCOMPARE(summary->rowCount(), 6);
        auto* warnings = qobject_cast<TSummaryWarnings*>(summary->itemDelegateForColumn(1));
        QCOMPARE(warnings->WarningOf(0),
                 QStringLiteral("Проверка режима: за проход толще предела"));
        QVERIFY(state.Run.Unadded());
        // Tooltips all follow the language; the rows keep the run's.
        QTest::keyClick(form.findChild<QComboBox*>(QStringLiteral("ComboBox2")), Qt::Key_Down);
        QCOMPARE(warnings->WarningOf(0),
                 QStringLiteral("Mode check: thicker than the pass limit in one traverse"));
        QCOMPARE(summary->item(0, 0)->text(), QStringLiteral("Скорости"));

        quillmar::TCheckAssumptions looser = state.Run.Assumptions();
        looser.passLimit = 0.5;
        state.Run.SetAssumptions(looser);
        QCOMPARE(warnings->WarningOf(0), QString());
    }
};

QTEST_MAIN(RunShownTest)
#include "RunShownTest.moc"
