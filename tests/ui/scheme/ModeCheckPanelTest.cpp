// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

#include "UiTestSupport.h"
#include "app/AppState.h"
#include "app/QtText.h"
#include "main/Brendix.h"
#include "main/SummaryWarnings.h"
#include "scheme/UShema.h"
#include "solver/ModeCheckText.h"
#include "tasks/Runner.h"
#include "widgets/ValueListEditor.h"

// The mode check beside the scheme drawing and the warning signs of the summary grid, driven
// through the main window as the user drives it.
class ModeCheckPanelTest : public QObject {
    Q_OBJECT

private:
    // Declared ahead of form, which is built from both the state and the chooser, so that members
    // torn down in reverse order drop the form first.
    std::unique_ptr<TAppState> state;
    TScriptedChooser chooser;
    std::unique_ptr<TForm1> form;
    // Not owned here: form is passed to it as parent, and it goes away with the form in cleanup.
    // The pointer is good only between an init and the cleanup that follows.
    TForm3* scheme = nullptr;

    // Searches the whole tree below the given object by object name and type. A miss ends the test
    // program with the name that was sought, so callers can use the result without a null check.
    template <typename T = QWidget> T* Find(const QObject* in, const char* name) const {
        auto* widget = in->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(form.get(), name); }
    QTableWidget* Summary() const { return Find<QTableWidget>(form.get(), "ValueListEditor1"); }
    QTableWidget* Check() const { return Find<QTableWidget>(scheme, "CheckGrid"); }
    QTableWidget* Plan() const { return Find<QTableWidget>(scheme, "PlanGrid"); }
    QString PlanValue(int row) const { return Plan()->item(row, 1)->text(); }
    // The signs belong to the delegate of the value column. Through it the tests read a row's
    // warning text and the place of its sign without looking at pixels.
    TSummaryWarnings* Warnings() const {
        return qobject_cast<TSummaryWarnings*>(Summary()->itemDelegateForColumn(1));
    }

    // The example: D 100, L 200, d 5, n 100, Δ as given, material row 0.
    void Solve(const char* thickness, const char* hFrom = "75", const char* hTo = "150",
               const char* rpm = "100") {
        Edit("Edit1")->setText(QStringLiteral("100"));
        Edit("Edit2")->setText(QStringLiteral("200"));
        Edit("Edit3")->setText(QStringLiteral("5"));
        Edit("Edit5")->setText(QString::fromLatin1(rpm));
        Edit("Edit6")->setText(QString::fromLatin1(thickness));
        Edit("Edit7")->setText(QString::fromLatin1(hFrom));
        Edit("Edit8")->setText(QString::fromLatin1(hTo));
        // Stands before the click so that it covers message boxes raised during the click itself
        // as well as those raised during the wait.
        TBoxCloser closer;
        QTest::mouseClick(Find<QPushButton>(form.get(), "Button1"), Qt::LeftButton);
        // The wait keeps the event loop turning, so queued results can arrive. A run that ended at
        // once, or did not start, passes straight away. A timeout is recorded as a failure but
        // returns only from Solve; the calling test goes on.
        QVERIFY(QTest::qWaitFor(
            [this] { return !form->findChild<TRunner*>(QStringLiteral("Runner"))->Running(); },
            30000));
    }

    // Key and value of a row of a grid.
    static QStringList Row(const QTableWidget* grid, int row) {
        return {grid->item(row, 0)->text(), grid->item(row, 1)->text()};
    }

    // Sends real key events, since setText would not emit textEdited. The panel therefore sees
    // each intermediate text too: empty after Delete, then one more character at a time, so "50"
    // passes through "5".
    void TypeInto(const char* name, const QString& text) {
        QLineEdit* edit = Find<QLineEdit>(scheme, name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

private slots:
    // The state is replaced while no form exists, because cleanup has already reset the old one.
    // The scheme needs the form as its parent, and is attached before the form is shown. No graph
    // window takes part, hence the nullptr.
    void init() {
        state = std::make_unique<TAppState>();
        form = std::make_unique<TForm1>(*state, chooser);
        scheme = new TForm3(*state, form.get());
        form->Attach(nullptr, scheme);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    // After a run the check shows its rows, the summary keeps its texts and gains signs on the
    // rows the check doubts; the next run, in English, is followed.
    void followsEachRunInBothLanguages() {
        // The scheme window itself is not open here, so isVisible would be false in any case.
        // isVisibleTo asks whether the panel would show if the scheme did.
        QVERIFY(!Find<QWidget>(scheme, "CheckPanel")->isVisibleTo(scheme));
        Solve("0.5");
        QCOMPARE(Summary()->rowCount(), 6);
        QCOMPARE(
            Row(Summary(), 0),
            (QStringList{"Скорости", "V1 = 3.18 м/мин | V2 = 0.083 м/мин | V3 = 0.398 м/мин"}));
        QCOMPARE(Row(Summary(), 3), (QStringList{"Высота h", "78.5 мм"}));
        QVERIFY(Find<QWidget>(scheme, "CheckPanel")->isVisibleTo(scheme));
        // D is 100 mm and n is 100 rpm: π · 0.1 m · 100 = 31.4 m/min.
        QCOMPARE(Row(Check(), 0), (QStringList{"Окружная скорость v = π·D·n", "31.4 м/мин"}));
        // With d 5 and h 78.5 mm, a width of 1500 needs tg α of about (1500 - 5) / 157 = 9.52, an
        // angle near 84 degrees. It exceeds both the 200 mm part and the 50 mm strip, hence the
        // two remarks in the next row.
        QCOMPARE(Row(Check(), 1), (QStringList{"Ширина пятна l = d + 2·h·tg α",
                                               "1500 мм (L = 200 мм, полоса 50 мм)"}));
        QCOMPARE(Row(Check(), 2),
                 (QStringList{"вне диапазона", "пятно шире детали, шире типичной полосы"}));
        // The remark row shares the colour of the doubted value above it, while the speed in row
        // 0, which is not doubted, has another.
        QCOMPARE(Check()->item(2, 1)->foreground().color(),
                 Check()->item(1, 1)->foreground().color());
        QVERIFY(Check()->item(0, 1)->foreground().color() !=
                Check()->item(1, 1)->foreground().color());

        const QString spot = "Проверка режима: пятно шире детали; шире типичной полосы";
        // One entry for each summary row, in order. The doubt about the spot marks two rows, 2 and
        // 3, and an empty text means no sign.
        const QString warnings[] = {
            "Проверка режима: за проход толще предела", "", spot, spot, "", ""};
        for (int row = 0; row < 6; ++row)
            QCOMPARE(Warnings()->WarningOf(row), warnings[row]);

        QTest::keyClick(Find<QComboBox>(form.get(), "ComboBox2"), Qt::Key_Down);
        QCOMPARE(state->LangIndex, 1);
        // A coating this thin comes out as 0 mm, which moves the signs: rows 4 and 5, clear in the
        // first run, now carry them.
        Solve("0.02");
        QCOMPARE(Row(Summary(), 4), (QStringList{"Thickness Δ", "0 mm"}));
        QCOMPARE(Row(Check(), 0), (QStringList{"Surface speed v = π·D·n", "31.4 mpm"}));
        QCOMPARE(Warnings()->WarningOf(4), QStringLiteral("Mode check: computed thickness 0 mm"));
        QCOMPARE(Warnings()->WarningOf(5), QStringLiteral("Mode check: deviation above 2 %"));
        QCOMPARE(Warnings()->WarningOf(1), QString());

        // Nothing accepted: one line and a sign on the error row; a failed run: no check.
        Solve("0.5", "150", "75");
        QCOMPARE(Check()->rowCount(), 0);
        QCOMPARE(Find<QLabel>(scheme, "CheckNoMode")->text(),
                 QStringLiteral("No mode came within 2 % in these ranges: widen the distance or "
                                "angle range\nSee the tab \"Process plan\": the plan needs no "
                                "mode of the model"));
        QVERIFY(Warnings()->WarningOf(5).startsWith("Mode check: No mode came"));
        Solve("abc");
        // Unlike a run that accepts nothing, a thickness that is no number empties the summary
        // too, and the line about the missing mode goes as well.
        QCOMPARE(Summary()->rowCount(), 0);
        QCOMPARE(Check()->rowCount(), 0);
        QVERIFY(Find<QLabel>(scheme, "CheckNoMode")->isHidden());
    }

    // The box's assumptions are the run shown's and the next runs': the set's runs keep their
    // own until the button gives them these, in one change that Ctrl+Z takes back.
    void theBoxAppliesToTheNextRunsAndToTheSetWhenAsked() {
        const auto added = [this] {
            QTest::mouseClick(Find<QPushButton>(form.get(), "Button2"), Qt::LeftButton);
            return state->Set.Size();
        };
        const auto density = [this](std::size_t run) {
            return state->Set.AssumptionsOf(run).density;
        };
        auto* apply = Find<QPushButton>(scheme, "ApplyAssumptions");
        Solve("0.5");
        QVERIFY(!apply->isEnabled());
        QCOMPARE(added(), 1u);
        QVERIFY(apply->isEnabled());
        TypeInto("CheckDensity", QStringLiteral("7,13"));
        QCOMPARE(state->Run.Check()->density, 7.13);
        QCOMPARE(density(0), std::nullopt);
        Solve("0.4");
        QCOMPARE(added(), 2u);
        QCOMPARE(density(1), 7.13);
        QCOMPARE(density(0), std::nullopt);

        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(density(0), 7.13);
        auto* undo = Find<QShortcut>(scheme, "UndoSetChange");
        QCOMPARE(undo->key(), QKeySequence(QKeySequence::Undo));
        emit undo->activated();
        QCOMPARE(density(0), std::nullopt);
        QCOMPARE(density(1), 7.13);
    }

    // A typed assumption recomputes the check and the signs at once; a bad text names its field
    // and leaves the last good value in use.
    void assumptionsRecomputeAtOnce() {
        Solve("0.5");
        QCOMPARE(Check()->item(6, 1)->text(), QStringLiteral("4, подача N · V3 = 1.59 м/мин"));
        TypeInto("CheckPassLimit", QStringLiteral("0,5"));
        QCOMPARE(state->Run.Assumptions().passLimit, 0.5);
        QCOMPARE(Row(Check(), 4),
                 (QStringList{"Толщина за проход Δр", "0.4999 мм (предел 0.5 мм)"}));
        QCOMPARE(Check()->item(5, 1)->text(), QStringLiteral("1, подача N · V3 = 0.398 м/мин"));
        QCOMPARE(Warnings()->WarningOf(0), QString());

        TypeInto("CheckEfficiency", QStringLiteral("7O"));
        auto* message = Find<QLabel>(scheme, "CheckMessage");
        QVERIFY(message->isVisibleTo(scheme));
        QCOMPARE(message->text(),
                 QStringLiteral("Коэффициент осаждения КО, %: нужно число от 1 до 100"));
        QCOMPARE(state->Run.Assumptions().efficiency, 7); // "7", read before the "O"
        TypeInto("CheckEfficiency", QStringLiteral("50"));
        QVERIFY(message->isHidden());
        TypeInto("CheckPrice", QStringLiteral("10"));
        QCOMPARE(Row(Check(), Check()->rowCount() - 1),
                 (QStringList{"Стоимость проволоки", "4.96"}));

        // The next run's are the set's: a file opened with its own puts them into the fields, a bad
        // text and its message going, and the check follows.
        TypeInto("CheckEfficiency", QStringLiteral("x"));
        quillmar::TSetContents opened;
        opened.nextAssumptions.bandWidth = 40;
        state->Set.Load(opened);
        QCOMPARE(Find<QLineEdit>(scheme, "CheckBand")->text(), QStringLiteral("40"));
        QCOMPARE(Find<QLineEdit>(scheme, "CheckPrice")->text(), QString());
        QCOMPARE(Find<QLineEdit>(scheme, "CheckEfficiency")->text(),
                 Q(quillmar::AssumptionText(opened.nextAssumptions,
                                            quillmar::TAssumption::Efficiency, ".")));
        QCOMPARE(Find<QLineEdit>(scheme, "PlanPitch")->placeholderText(), QStringLiteral("10"));
        QVERIFY(message->isHidden());
        // No price in the file, so no cost.
        QVERIFY(Row(Check(), Check()->rowCount() - 1)[0] != QStringLiteral("Стоимость проволоки"));
    }

    // The sign's tooltip and click; Ctrl+C copies the check's selected rows; the drawing keeps its
    // place and size.
    void signOpensTheSchemeOnTheCheck() {
        Solve("0.5");
        QVERIFY(!scheme->isVisible());
        const QRect sign = Warnings()->SignRect(2);
        QVERIFY(!sign.isEmpty());
        QVERIFY(Warnings()->SignRect(1).isEmpty());
        // The viewport width cancels out, leaving the cell's right edge minus 3. With a viewport
        // 400 wide and a cell ending at 399, the sign ends at 396.
        QCOMPARE(sign.right(), Summary()->viewport()->width() - 1 - 3 -
                                   (Summary()->viewport()->width() -
                                    Summary()->visualItemRect(Summary()->item(2, 1)).right() - 1));
        // Goes to the viewport because a table receives its mouse events there, and the sign's
        // rectangle is in the same coordinates.
        QTest::mouseClick(Summary()->viewport(), Qt::LeftButton, {}, sign.center());
        QVERIFY(scheme->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(scheme));
        auto* image = Find<QLabel>(scheme, "Image1");
        QCOMPARE(image->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(image->width(), 471);
        // Measured in device-independent pixels, so the expected size holds on a high-density
        // screen, where the pixmap has more pixels.
        QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), QSize(471, 359));
        QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(scheme->width() >= 471 + Find<QWidget>(scheme, "CheckPanel")->width());

        Check()->selectRow(0);
        Check()->setFocus();
        QTest::keyClick(Check(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Окружная скорость v = π·D·n\t31.4 м/мин"));
    }

    // The plan beside the check follows each run, each assumption at once and the language of
    // each run; a run that accepted nothing or failed after reading its fields still has one.
    void planFollowsRunsAndAssumptions() {
        Solve("0.5");
        auto* tabs = Find<QTabWidget>(scheme, "CheckTabs");
        QCOMPARE(tabs->tabText(1), QStringLiteral("План процесса"));
        QCOMPARE(Row(Plan(), 3), (QStringList{"Число проходов N", "11"}));
        QCOMPARE(Row(Plan(), 5), (QStringList{"Частота вращения n = v / (π·D)", "50.15 об/мин"}));
        // Eleven passes of 250 mm make 2750 mm; in 4.387 min that is about 627 mm/min, or 12.5 mm
        // per turn at 50.15 rpm.
        QCOMPARE(PlanValue(9), QStringLiteral("4.387 мин (L + 2e = 250 мм)"));

        TypeInto("PlanWireDiameter", QStringLiteral("2,0"));
        TypeInto("PlanAllowance", QStringLiteral("0.2"));
        QCOMPARE(PlanValue(3), QStringLiteral("10"));
        QCOMPARE(PlanValue(5), QStringLiteral("50.88 об/мин"));
        // The leading "2" is a valid count and is taken on the way; the fraction that follows is
        // refused.
        TypeInto("PlanWires", QStringLiteral("2,5"));
        QCOMPARE(Find<QLabel>(scheme, "CheckMessage")->text(),
                 QStringLiteral("Число проволок k: нужно целое число от 1 до 4"));
        QCOMPARE(PlanValue(3), QStringLiteral("10")); // the last good value, 2 wires
        TypeInto("PlanWires", QStringLiteral("2"));
        auto* warning = Find<QLabel>(scheme, "PlanWarning");
        QVERIFY(warning->isHidden());
        // A range typed as low:high, with a decimal comma. The plan's 50.88 rpm on a 100 mm part
        // is π · 0.1 · 50.88 = 15.98 m/min, just above 15.9 but inside the 15:60 typed next.
        TypeInto("PlanSurfaceSpeed", QStringLiteral("15:15,9"));
        QVERIFY(!warning->isHidden());
        QVERIFY(warning->text().startsWith("Невыполнимо в окне окружной скорости: нужно 15.98"));
        TypeInto("PlanSurfaceSpeed", QStringLiteral("15:60"));
        QVERIFY(warning->isHidden());

        // Nothing accepted, in English: the check points to the plan, which is there.
        QTest::keyClick(Find<QComboBox>(form.get(), "ComboBox2"), Qt::Key_Down);
        Solve("0.5", "150", "75");
        QCOMPARE(Check()->rowCount(), 0);
        QCOMPARE(tabs->tabText(1), QStringLiteral("Process plan"));
        // Ten passes, not the eleven of the first run: the wire diameter and allowance typed
        // earlier stay in use across runs.
        QCOMPARE(Row(Plan(), 3), (QStringList{"Passes N", "10"}));
        // A rotation speed of 0 fails the run after its fields were read: the plan stays.
        Solve("0.5", "75", "150", "0");
        QCOMPARE(Check()->rowCount(), 0);
        // The plan works out its own rotation speed, so the 0 typed in the main window does not
        // reach this row.
        QCOMPARE(Row(Plan(), 5), (QStringList{"Rotation speed n = v / (π·D)", "50.88 rpm"}));
        Solve("abc");
        QCOMPARE(Plan()->rowCount(), 0);

        Solve("0.5");
        scheme->show();
        QVERIFY(QTest::qWaitForWindowExposed(scheme));
        // The plan's tab has to be the current one in a shown window, or its grid could not take
        // the focus for Ctrl+C.
        tabs->setCurrentIndex(1);
        Plan()->selectRow(3);
        Plan()->setFocus();
        QTest::keyClick(Plan(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Passes N\t10"));
    }
};

QTEST_MAIN(ModeCheckPanelTest)
#include "ModeCheckPanelTest.moc"
