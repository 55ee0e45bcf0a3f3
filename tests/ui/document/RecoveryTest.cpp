// SPDX-License-Identifier: GPL-3.0-or-later
// The runs of a session that did not end properly are offered at the next start.

#include <filesystem>
#include <fstream>
#include <memory>

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

#include "Fixtures.h"
#include "UiTestSupport.h"
#include "app/AppLook.h"
#include "app/AppState.h"
#include "app/QtText.h"
#include "document/SetAutosave.h"
#include "main/Brendix.h"
#include "main/LogView.h"
#include "main/SessionKeeper.h"
#include "results/Autosave.h"
#include "results/SetFile.h"
#include "tasks/Runner.h"

namespace fs = std::filesystem;

namespace {

// Checks what the main window offers to restore at its start. A crashed session is made in a
// forked child that saves a set and leaves without cleaning up; the tests then build a
// TSetAutosave on the same folder and answer the offer through Offer(). They compare the set, the
// window's controls and the session folders with what the answer should leave. The state, the
// window and the temporary folder are made anew for each test, and the expected texts come from
// this language table.
const std::vector<quillmar::TLang> Langs = quillmar::FillLangs();

quillmar::TTakes Run(const char* rpm) {
    return StartUpTake(rpm, 1);
}

// A run that takes a good part of a second to make again, and accepts nothing: a restore of it
// is still under way when the window is closed just after it starts.
quillmar::TTakes SlowRun() {
    quillmar::TFieldTexts fields = StartUpFields();
    fields.thickness = "1000";
    fields.hFrom = "0";
    fields.hTo = "500000";
    return quillmar::MakeTake(
        quillmar::SolveResult(fields, quillmar::FillMaterials(), {}, {2026, 1, 2, 3, 4}), 1, {});
}

quillmar::TSetContents SetOf(std::vector<quillmar::TTakes> takes) {
    quillmar::TSetContents set;
    set.takes = std::move(takes);
    return set;
}

// Lists the direct entries of the folder, each counted as one session. The order is unspecified,
// and a folder that does not exist makes the iterator throw.
std::vector<fs::path> Sessions(const fs::path& folder) {
    std::vector<fs::path> sessions;
    for (const auto& entry : fs::directory_iterator(folder))
        sessions.push_back(entry.path());
    return sessions;
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TAppState> state;
    TScriptedChooser chooser;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TForm1> form;

    fs::path Folder() const { return FsPath(dir->path()) / "quillmar"; }

    // A session killed after saving set and its windows' texts: a child process that leaves
    // without its clean end.
    void CrashedSession(const std::vector<quillmar::TTakes>& set,
                        const quillmar::TSessionTexts& session = {}) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            auto* autosave = new quillmar::TAutosave(Folder());
            autosave->SaveSession(session);
            autosave->SaveNow(SetOf(set));
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
    }

    // Starts as the program starts, pressing the offer's button named press; returns the
    // texts of the boxes shown.
    QStringList Offer(TSetAutosave& autosave, const std::string& press) {
        // The closer has to exist before the offer is made, as it answers the boxes and gathers
        // their texts while the event loop runs below.
        TBoxCloser closer;
        closer.press = Q(press);
        bool done = false;
        form->OfferRecovery(autosave, [&done] { done = true; });
        // The offer ends through its callback, so the event loop must run until then. A timeout
        // only warns; the caller's checks have to catch what is missing.
        if (!QTest::qWaitFor([&done] { return done; }, 30000))
            qWarning("the offer did not end");
        return closer.texts;
    }

private slots:
    void initTestCase() { InstallAppLook(*qApp); }

    void init() {
        state = std::make_unique<TAppState>();
        dir = std::make_unique<QTemporaryDir>();
        form = std::make_unique<TForm1>(*state, chooser);
        form->show();
    }

    // The window was built on *state, so it goes before the next init() replaces that object.
    void cleanup() { form.reset(); }

    void offeredAfterACrashNotAfterACleanExit() {
        const std::vector<quillmar::TTakes> runs{Run("100"), Run("130")};
        { quillmar::TAutosave(Folder()).SaveNow(SetOf(runs)); } // a clean exit
        CrashedSession(runs);
        TSetAutosave autosave(*state, Folder());
        const QStringList texts =
            Offer(autosave, Langs[0].SetFile[quillmar::TSetFileText::RestoreButton]);
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].contains(QStringLiteral("2")));
        // The very runs, recipes and best modes alike.
        QCOMPARE(quillmar::SetFileBytes(state->Set.Contents()),
                 quillmar::SetFileBytes(SetOf(runs)));
        QVERIFY(state->Set.Unsaved());
        // The last run is shown as it was when made: its fields, summary and log.
        const auto* runner = form->findChild<TRunner*>(QStringLiteral("Runner"));
        QVERIFY(QTest::qWaitFor([runner] { return !runner->Running(); }, 30000));
        QVERIFY(form->findChild<QPushButton*>(QStringLiteral("Button3"))->isEnabled());
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("Edit5"))->text(),
                 QStringLiteral("130"));
        QCOMPARE(form->findChild<QTableWidget*>(QStringLiteral("ValueListEditor1"))->rowCount(), 6);
        QString log = Q(quillmar::LogText(runs.back()));
        log.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        log.chop(1);
        QCOMPARE(form->findChild<TLogView*>(QStringLiteral("Memo1"))->PlainText(), log);
        // They live on in this session's autosave; the crashed session's is gone.
        QCOMPARE(quillmar::CountSetRuns(autosave.Autosave().File()), std::optional<std::size_t>(2));
        QCOMPARE(Sessions(Folder()), std::vector{autosave.Autosave().File().parent_path()});
        QVERIFY(Offer(autosave, Langs[0].SetFile[quillmar::TSetFileText::RestoreButton]).isEmpty());
    }

    // A set file named at start opens after the restore, though showing the last run
    // restored keeps the runner busy a while.
    void aFileNamedAtStartOpensAfterARestore() {
        CrashedSession({Run("100")});
        const QString file = dir->filePath(QStringLiteral("named.quillmar"));
        QVERIFY(!quillmar::SaveSetFile(FsPath(file), SetOf({Run("130")})));
        TSetAutosave autosave(*state, Folder());
        using quillmar::TSetFileText;
        TBoxCloser closer([&] {
            closer.press = Q(Langs[0].SetFile[closer.texts.size() == 1 ? TSetFileText::RestoreButton
                                                                       : TSetFileText::AddButton]);
        });
        form->OfferRecovery(autosave, [this, file] { form->OpenSetFile(file); });
        QTRY_COMPARE_WITH_TIMEOUT(state->Set.Size(), std::size_t{2}, 30000);
        QCOMPARE(closer.texts.size(), 2); // the offer, then whether to add or replace
    }

    // Each session comes back on its own: one whose runs no longer reproduce is set aside and
    // named, the other restored with its window's size and its fields as they were left.
    void aSessionThatDoesNotReproduceIsSetAsideAlone() {
        quillmar::TTakes moved = Run("100");
        moved.Recipe.fields.rpm = "121";
        CrashedSession({moved});
        CrashedSession({Run("130")},
                       {{"Edit1", "250"}, {"Edit5", "77"}, {"Form1/size", "640x480"}});
        TSetAutosave autosave(*state, Folder());
        const QStringList texts =
            Offer(autosave, Langs[0].SetFile[quillmar::TSetFileText::RestoreButton]);
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts[0].contains(QStringLiteral("2")));
        QVERIFY2(texts[1].contains(QStringLiteral("/damaged-")), qPrintable(texts[1]));
        QVERIFY2(texts[1].contains(QStringLiteral("не воспроизводится")), qPrintable(texts[1]));
        QCOMPARE(state->Set.Size(), 1u);
        QCOMPARE(state->Set.Takes()[0].n, 130.0);
        const auto* runner = form->findChild<TRunner*>(QStringLiteral("Runner"));
        QVERIFY(QTest::qWaitFor([runner] { return !runner->Running(); }, 30000));
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(),
                 QStringLiteral("250"));
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("Edit5"))->text(),
                 QStringLiteral("77"));
        QCOMPARE(form->size(), QSize(640, 480));
        // The set-aside session stays for the user to look into, and is not offered again.
        QCOMPARE(Sessions(Folder()).size(), 2u);
        QVERIFY(Offer(autosave, Langs[0].SetFile[quillmar::TSetFileText::RestoreButton]).isEmpty());
    }

    // A session whose set file cannot be read at all is told once, named, and set aside before
    // the others are offered, each by its time and its runs.
    void anUnreadableSessionIsToldOnceAndTheOthersListed() {
        CrashedSession({Run("100")});
        const fs::path damaged = Sessions(Folder()).front();
        { std::ofstream(damaged / "set.quillmar") << R"({"runs": [1e400]})"; }
        CrashedSession({Run("130")});
        CrashedSession({Run("140"), Run("150")});
        TSetAutosave autosave(*state, Folder());
        TBoxCloser closer;
        closer.press = Q(Langs[0].SetFile[quillmar::TSetFileText::RestoreButton]);
        bool done = false;
        form->OfferRecovery(autosave, [&done] { done = true; });
        QVERIFY(QTest::qWaitFor([&done] { return done; }, 30000));
        QCOMPARE(closer.texts.size(), 2);
        QVERIFY2(closer.texts[0].contains(QStringLiteral("/damaged-")),
                 qPrintable(closer.texts[0]));
        QVERIFY2(closer.texts[1].contains(QStringLiteral("3")), qPrintable(closer.texts[1]));
        const QStringList lines = closer.details[1].split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        // Written within one tick of the clock, the two may stand in either order.
        QVERIFY2(
            lines.filter(QRegularExpression(QStringLiteral("^сеанс от .+, расчетов: 1$"))).size() ==
                1,
            qPrintable(closer.details[1]));
        QVERIFY2(
            lines.filter(QRegularExpression(QStringLiteral("^сеанс от .+, расчетов: 2$"))).size() ==
                1,
            qPrintable(closer.details[1]));
        QCOMPARE(state->Set.Size(), 3u);
        // Told once: the next start neither offers it nor names it again.
        QVERIFY(Offer(autosave, Langs[0].SetFile[quillmar::TSetFileText::RestoreButton]).isEmpty());
    }

    // Restored runs this session's autosave could not write stay in the sessions they came
    // from, for the next start to offer again.
    void aFailedWriteOfTheRestoredRunsKeepsTheirSessions() {
        CrashedSession({Run("100")});
        const fs::path crashed = Sessions(Folder()).front();
        TSetAutosave autosave(*state, Folder());
        fs::create_directory(autosave.Autosave().File()); // its set file cannot be written
        Offer(autosave, Langs[0].SetFile[quillmar::TSetFileText::RestoreButton]);
        QCOMPARE(state->Set.Size(), 1u);
        QVERIFY(fs::exists(crashed / "set.quillmar"));
    }

    // Fields typed before the offer are the user's: the session's sizes come back, its fields
    // do not.
    void typedFieldsStayOverTheSessions() {
        CrashedSession({Run("130")}, {{"Edit1", "250"}, {"Form1/size", "640x480"}});
        form->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("333"));
        TSetAutosave autosave(*state, Folder());
        Offer(autosave, Langs[0].SetFile[quillmar::TSetFileText::RestoreButton]);
        QCOMPARE(state->Set.Size(), 1u);
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(),
                 QStringLiteral("333"));
        QCOMPARE(form->size(), QSize(640, 480));
    }

    // The live session's autosave keeps the fields and the window sizes as they change.
    void theAutosaveKeepsFieldsAndSizes() {
        TSetAutosave autosave(*state, Folder());
        autosave.KeepSession([this] { return form->Session().Texts(); });
        connect(&form->Session(), &TSessionKeeper::Changed, &autosave,
                &TSetAutosave::SessionChanged);
        connect(&state->SetChanges, &TSetChanges::changed, &autosave, &TSetAutosave::Changed);
        state->Set.Add(Run("100"));
        form->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("250"));
        form->resize(600, 450);
        const auto kept = [&] {
            autosave.Autosave().Flush();
            const auto read = quillmar::ParseSetFileAt(autosave.Autosave().File());
            const auto* contents = std::get_if<quillmar::TSetFileContents>(&read);
            return contents ? contents->session : quillmar::TSessionTexts{};
        };
        QVERIFY(QTest::qWaitFor([&] { return kept()["Edit1"] == "250"; }, 5000));
        QCOMPARE(kept()["Form1/size"], "600x450");
        QCOMPARE(kept()["ComboBox1/row"], "0");
    }

    void aLiveSessionsRunsAreNotOfferedAndDiscardRemoves() {
        quillmar::TAutosave live(Folder());
        live.SaveNow(SetOf({Run("100"), Run("130")}));
        CrashedSession({Run("140")});
        TSetAutosave autosave(*state, Folder());
        const QStringList texts =
            Offer(autosave, Langs[0].SetFile[quillmar::TSetFileText::DiscardRecoveryButton]);
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].contains(QStringLiteral("1")));
        QVERIFY(state->Set.Takes().empty());
        QCOMPARE(Sessions(Folder()).size(), 2u);
        QCOMPARE(quillmar::CountSetRuns(live.File()), std::optional<std::size_t>(2));
    }

    // Closing while restored runs are read back waits for them, then asks about them as about
    // any unsaved runs. Kept, they outlive the session in its autosave for the next start to
    // offer; discarded, they leave nothing behind.
    void closingDuringARestoreWaitsThenAsks() {
        using quillmar::TSetFileText;
        const auto& S = Langs[0].SetFile;
        CrashedSession({Run("100"), SlowRun()});
        const auto* runner = form->findChild<TRunner*>(QStringLiteral("Runner"));
        for (const auto close : {TSetFileText::CancelButton, TSetFileText::DiscardButton}) {
            // A window that has a job on hand offers nothing: the last restored run is being
            // shown.
            QVERIFY(QTest::qWaitFor([runner] { return !runner->Running(); }, 30000));
            const QStringList presses{Q(S[TSetFileText::RestoreButton]), Q(S[close])};
            TBoxCloser closer([&] { closer.press = presses.value(closer.texts.size() - 1); });
            {
                TSetAutosave autosave(*state, Folder());
                form->OfferRecovery(autosave, [] {});
                QVERIFY(!form->close());
                QCOMPARE(closer.texts.size(), 1);
                QTRY_COMPARE(closer.texts.size(), 2);
                QCOMPARE(closer.texts[1], Q(S[TSetFileText::CloseQuestion]));
                QTRY_COMPARE(form->isVisible(), close == TSetFileText::CancelButton);
            }
            const auto kept = Sessions(Folder());
            if (close == TSetFileText::DiscardButton) {
                QVERIFY(kept.empty());
            } else {
                QCOMPARE(kept.size(), 1u);
                QCOMPARE(quillmar::CountSetRuns(kept[0] / quillmar::SessionSetName),
                         std::optional<std::size_t>(2));
            }
        }
    }
};

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
