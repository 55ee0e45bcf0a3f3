// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random user: a few thousand mouse and key events over every window the program
// shows (the main window and its log, the series dialog, the graph, the scheme, the progress
// and message boxes), with typed inputs that make empty, failed, huge and near-limit runs
// and series of a few hundred runs among them. After every action it checks that what the
// windows show of the set agrees with the set (see CheckInvariants); built with the
// sanitizers, any fault it meets ends it.
//
// QUILLMAR_RANDOM_SEED and QUILLMAR_RANDOM_ACTIONS choose another walk; a failure names the
// seed and the action to run it again. The seed fixes every choice; runs and series on their worker
// threads still end when they end, so one seed may meet a run at different moments.

#include <array>
#include <cstdlib>
#include <memory>
#include <random>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include "UiTestSupport.h"
#include "app/AppLook.h"
#include "app/AppState.h"
#include "app/QtText.h"
#include "graph/UGraph.h"
#include "main/Brendix.h"
#include "scheme/UShema.h"

namespace {

// Main-window field texts, in the order Edit1 (D), Edit2 (L), Edit3 (d), Edit5 (n), Edit6 (Δ),
// Edit7, Edit8 (h range), Edit9, Edit10 (α range).
using TFieldSet = std::array<const char*, 9>;
const TFieldSet Presets[] = {
    {"100", "200", "5", "100", "0.5", "75", "150", "0", "90"},    // a run that succeeds
    {"", "", "", "", "", "75", "150", "0", "90"},                 // empty fields
    {"100", "200", "5", "0", "0.5", "75", "150", "0", "90"},      // an arithmetic fault
    {"100", "two", "5", "100", "0.5", "75", "150", "0", "90"},    // a field that is no number
    {"1", "200", "5", "1e308", "0", "75", "150", "0", "90"},      // near the largest double
    {"1", "200", "5", "-1e308", "0", "75", "150", "0", "90"},     // and its negative
    {"100", "200", "5", "100", "149.85", "0", "4000", "0", "90"}, // a huge log
    {"100", "200", "5", "100", "0.5", "150", "75", "90", "0"},    // empty ranges
    {"1e-300", "1e300", "1e-300", "1e300", "1e-300", "0", "1", "0", "1"},
};

// Series dialog texts: from, to, step.
const std::array<const char*, 3> SeriesPresets[] = {
    {"0", "100", "50"},
    {"50", "349", "1"}, // a few hundred runs
    {"1e308", "1e308", "0"},
    {"-1e308", "1e308", "1e308"},
    {"7.976931353623157e307", "1.7976931348623157e308", "1e308"},
    {"1", "1e9", "1"},
    {"a", "", "0"},
    {"5", "5", "0"},
};

const char* const Typed[] = {"",
                             "0",
                             "5",
                             "100",
                             "0,5",
                             "1e308",
                             "-1e308",
                             "abc",
                             "149.85",
                             "1e-320",
                             "9999999999999999999999",
                             " 7 "};

const int Keys[] = {Qt::Key_End,     Qt::Key_Home,      Qt::Key_Left,   Qt::Key_Right,
                    Qt::Key_Up,      Qt::Key_Down,      Qt::Key_PageUp, Qt::Key_PageDown,
                    Qt::Key_Return,  Qt::Key_Enter,     Qt::Key_Escape, Qt::Key_Tab,
                    Qt::Key_Backtab, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space,
                    Qt::Key_A,       Qt::Key_C,         Qt::Key_V,      Qt::Key_X,
                    Qt::Key_1,       Qt::Key_Period,    Qt::Key_Comma,  Qt::Key_Minus,
                    Qt::Key_E,       Qt::Key_F4,        Qt::Key_Menu};

const Qt::KeyboardModifiers Modifiers[] = {
    Qt::NoModifier,    Qt::NoModifier,      Qt::NoModifier,
    Qt::ShiftModifier, Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier,
    Qt::AltModifier};

unsigned EnvNumber(const char* name, unsigned fallback) {
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const unsigned number = value.toUInt(&ok);
    return ok ? number : fallback;
}

} // namespace

class RandomActionsTest : public QObject {
    Q_OBJECT

private:
    TAppState state;
    TScriptedChooser chooser;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> dir;
    std::mt19937 random;
    unsigned total = 0;
    unsigned done = 0;
    QTimer closer;
    int depth = 0; // actions under way, one inside the other's message box
    unsigned seed = 0;
    bool wasUnsaved = false;
    QDateTime seenSaved = QDateTime::currentDateTime(); // the last check finding none unsaved
    QDateTime unsavedSince; // no later than when the set last became unsaved

    template <typename T> T* Find(QWidget* parent, const char* name) const {
        return parent->findChild<T*>(QString::fromLatin1(name));
    }
    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
    template <typename T, std::size_t N> const T& Any(const T (&items)[N]) {
        return items[Pick(N)];
    }

    QList<QWidget*> ShownWindows() const {
        QList<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                windows << w;
        return windows;
    }

    // A visible, enabled widget of a random window the user could reach now.
    QWidget* AnyWidget() {
        QWidget* modal = QApplication::activeModalWidget();
        const QList<QWidget*> windows = modal ? QList<QWidget*>{modal} : ShownWindows();
        if (windows.isEmpty())
            return nullptr;
        QWidget* window = windows[static_cast<qsizetype>(Pick(std::size_t(windows.size())))];
        QList<QWidget*> widgets{window};
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0)
                widgets << w;
        return widgets[static_cast<qsizetype>(Pick(std::size_t(widgets.size())))];
    }

    QPoint AnyPoint(const QWidget* w) {
        return {static_cast<int>(Pick(std::size_t(w->width()))),
                static_cast<int>(Pick(std::size_t(w->height())))};
    }

    // Picks an entry as the box's list does, which tells of it as the user's choice.
    void ChooseAny(QComboBox* box) {
        const int index = static_cast<int>(Pick(std::size_t(box->count())));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    void FillFields(const TFieldSet& texts) {
        const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6",
                               "Edit7", "Edit8", "Edit9", "Edit10"};
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (auto* edit = Find<QLineEdit>(form.get(), names[i]); edit && edit->isEnabled())
                edit->setText(QString::fromUtf8(texts[i]));
    }

    void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        if (w && w->isVisible() && w->isEnabled())
            QTest::mouseClick(w, button, {}, AnyPoint(w));
    }

    void SeriesStart() {
        QTest::mouseClick(Find<QPushButton>(form.get(), "Button7"), Qt::LeftButton);
        auto* dialog = Find<QDialog>(form.get(), "SeriesDialog");
        if (!dialog || !dialog->isVisible())
            return;
        const auto& texts = Any(SeriesPresets);
        if (auto* box = Find<QComboBox>(dialog, "ComboBox1"); box && box->isEnabled())
            ChooseAny(box);
        const char* names[] = {"Edit1", "Edit2", "Edit3"};
        for (std::size_t i = 0; i < 3; ++i)
            if (auto* edit = Find<QLineEdit>(dialog, names[i]); edit && edit->isEnabled())
                edit->setText(QString::fromUtf8(texts[i]));
        Click(Find<QPushButton>(dialog, "Button1"));
    }

    void NextSaveAnswer() {
        const QString names[] = {QStringLiteral("r.txt"),
                                 QStringLiteral("g.png"),
                                 QStringLiteral("g.bmp"),
                                 QStringLiteral("g.svg"),
                                 QStringLiteral("g.jpeg"),
                                 QStringLiteral("no/such/folder/f.txt"),
                                 QString(251, QLatin1Char('n')) + QStringLiteral(".txt")};
        if (Chance(0.3))
            chooser.answer.reset();
        else
            chooser.answer = TSaveChoice{dir->filePath(Any(names)), static_cast<int>(Pick(4))};
        chooser.requests.clear();
    }

    // Answers the message box shown, if any: OK, or Discard where closing asks about unsaved
    // runs, or else as Escape would.
    void AnswerBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            return ok->click();
        // The closing question's Discard is a button of its own, known by its role.
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                return button->click();
        box->reject();
    }

    void Act() {
        NextSaveAnswer();
        // A message box deep inside others is answered, so the boxes do not pile up.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box && (depth > 2 || Chance(0.3)))
            return AnswerBox();
        switch (Pick(12)) {
        case 0:
        case 1:
        case 2:
            return Click(AnyWidget(), Chance(0.9) ? Qt::LeftButton : Qt::RightButton);
        case 3:
        case 4:
        case 5: {
            QWidget* target = Chance(0.5) ? QApplication::focusWidget() : AnyWidget();
            if (target)
                QTest::keyClick(target, Qt::Key(Any(Keys)), Any(Modifiers));
            return;
        }
        case 6:
            if (auto* edit = qobject_cast<QLineEdit*>(AnyWidget())) {
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromUtf8(Any(Typed)));
            }
            return;
        case 7:
            FillFields(Any(Presets));
            return Click(Find<QPushButton>(form.get(), "Button1"));
        case 8:
            // Add, then often the graph, to grow and plot the set.
            Click(Find<QPushButton>(form.get(), "Button2"));
            if (Chance(0.5))
                Click(Find<QPushButton>(form.get(), "Button3"));
            return;
        case 9:
            if (Chance(0.5))
                return SeriesStart();
            if (auto* graph = Find<QWidget>(form.get(), "Form2"); graph && graph->isVisible())
                if (auto* box = Find<QComboBox>(graph, "ComboBox1"); box && box->count() > 0)
                    ChooseAny(box);
            return;
        case 10:
            if (QWidget* w = AnyWidget()) {
                const QPoint at = AnyPoint(w);
                QWheelEvent wheel(at, w->mapToGlobal(at), {}, {0, Chance(0.5) ? 120 : -120},
                                  Qt::NoButton, Any(Modifiers), Qt::NoScrollPhase, false);
                QApplication::sendEvent(w, &wheel);
            }
            return;
        default: {
            // The buttons of the set, the scheme and the run list, or the language, by name.
            const char* names[] = {"Button3", "Button4", "Button5",
                                   "Button6", "Button7", "RunCount"};
            if (Chance(0.2)) {
                if (auto* box = Find<QComboBox>(form.get(), "ComboBox2"))
                    ChooseAny(box);
                return;
            }
            return Click(Find<QAbstractButton>(form.get(), Any(names)));
        }
        }
    }

    // What the windows show of the set agrees with the set (the one owner of the runs) after
    // every action:
    // - Graph and Reset are enabled exactly while the set holds runs, and Save whenever it
    //   does (Save stays enabled after a successful run until Reset, set or none), unless a
    //   job holds them all (the language box, which only a job disables, tells);
    // - the run count beside "Набор" and the run list's rows count the set's runs;
    // - the title is the program's name alone, or the set file's name, marked while runs are
    //   unsaved, before it;
    // - runs stop being unsaved only by Reset or by a file written since they became unsaved.
    void CheckInvariants(unsigned action) {
        const QString seen =
            QStringLiteral("seed %1 (QUILLMAR_RANDOM_SEED), action %2: ").arg(seed).arg(action);
        const auto enabled = [this](const char* name) {
            return Find<QWidget>(form.get(), name)->isEnabled();
        };
        const bool any = !state.Set.Empty();
        if (!enabled("ComboBox2")) {
            for (const char* name : {"Button2", "Button3", "Button4", "Button5"})
                QVERIFY2(!enabled(name), qPrintable(seen + name + " not held"));
        } else {
            QVERIFY2(enabled("Button3") == any, qPrintable(seen + "Graph against the set"));
            QVERIFY2(enabled("Button4") == any, qPrintable(seen + "Reset against the set"));
            QVERIFY2(!any || enabled("Button5"), qPrintable(seen + "Save with runs"));
        }

        const QString count = Q(state.Lang().RunList[quillmar::TRunListText::Count])
                                  .arg(static_cast<qulonglong>(state.Set.Size()));
        QVERIFY2(Find<QAbstractButton>(form.get(), "RunCount")->text() == count,
                 qPrintable(seen + "run count against the set"));
        if (auto* list = Find<QWidget>(form.get(), "RunList"))
            QVERIFY2(Find<QAbstractItemView>(list, "RunTable")->model()->rowCount() ==
                         static_cast<int>(state.Set.Size()),
                     qPrintable(seen + "run list's rows against the set"));

        const bool unsaved = state.Set.Unsaved();
        const QString title = form->windowTitle();
        const QString suffix = QStringLiteral(" — Quillmar");
        if (title != QStringLiteral("Quillmar")) {
            QVERIFY2(title.endsWith(suffix), qPrintable(seen + "title " + title));
            QString file = title.chopped(suffix.size());
            QVERIFY2(file.endsWith(QLatin1Char('*')) == unsaved,
                     qPrintable(seen + "title's mark against the set: " + title));
            if (unsaved)
                file.chop(1);
            QVERIFY2(QFileInfo::exists(dir->filePath(file)),
                     qPrintable(seen + "title names no file written: " + title));
        }

        // Runs may become unsaved while an action waits (a series' batch, a save ending on its
        // thread), so only the last check that found none bounds when they did; files carry
        // the kernel's coarse clock, up to a tick behind the one read here.
        if (unsaved && !wasUnsaved)
            unsavedSince = seenSaved.addMSecs(-50);
        if (!unsaved)
            seenSaved = QDateTime::currentDateTime();
        if (wasUnsaved && !unsaved && any) {
            bool written = false;
            for (const QFileInfo& file : QDir(dir->path()).entryInfoList(QDir::Files))
                written = written || file.lastModified() >= unsavedSince;
            QVERIFY2(written, qPrintable(seen + "unsaved runs marked saved without a write"));
        }
        wasUnsaved = unsaved;
    }

    // Each step posts the next before it acts: an action that waits in a message box's loop
    // is followed inside that loop.
    void Step() {
        // The walk is over: a run that ends later may still show a message box, in whose loop
        // nothing else would answer it.
        if (done >= total) {
            if (!closer.isActive()) {
                connect(&closer, &QTimer::timeout, this, &RandomActionsTest::AnswerBox);
                closer.start(5);
            }
            return;
        }
        const unsigned action = ++done;
        if (done % 250 == 0)
            qInfo("%u actions, %zu runs in the set", done, state.Set.Takes().size());
        QMetaObject::invokeMethod(this, &RandomActionsTest::Step, Qt::QueuedConnection);
        ++depth;
        Act();
        --depth;
        CheckInvariants(action);
        if (QTest::currentTestFailed())
            total = done; // the walk stops at the first broken invariant
    }

private slots:
    void initTestCase() { InstallAppLook(*qApp); }

    void randomActionsOverTheWindows() {
        seed = EnvNumber("QUILLMAR_RANDOM_SEED", 20261215);
        total = EnvNumber("QUILLMAR_RANDOM_ACTIONS", 3000);
        qInfo("seed %u, %u actions (QUILLMAR_RANDOM_SEED, QUILLMAR_RANDOM_ACTIONS)", seed, total);
        random.seed(seed);
        dir = std::make_unique<QTemporaryDir>();
        form = std::make_unique<TForm1>(state, chooser);
        form->Attach(new TForm2(state, chooser, form.get()), new TForm3(state, form.get()));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        Step();
        QVERIFY2(
            QTest::qWaitFor([this] { return done >= total; }, 1'200'000),
            qPrintable(
                QStringLiteral("seed %1: %2 of %3 actions done").arg(seed).arg(done).arg(total)));
        // Every message box answered, the last actions waiting in them included, then the
        // window closed as a user would, a run or series still going or not.
        QVERIFY(QTest::qWaitFor([this] { return depth == 0 && !QApplication::activeModalWidget(); },
                                60'000));
        QVERIFY(QTest::qWaitFor([this] { return form->close(); }, 60'000));
        form.reset();
        qInfo("%zu runs in the set at the end", state.Set.Takes().size());
    }
};

QTEST_MAIN(RandomActionsTest)
#include "RandomActionsTest.moc"
