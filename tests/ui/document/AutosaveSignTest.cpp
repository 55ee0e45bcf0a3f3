// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's sign that the set is not being autosaved, as the program wires it.

#include <filesystem>
#include <fstream>
#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "AppWindows.h"
#include "Fixtures.h"
#include "app/AppLook.h"
#include "app/QtText.h"
#include "document/SetAutosave.h"
#include "results/Autosave.h"
#include "tables/Ulangs.h"

namespace fs = std::filesystem;

namespace {

const std::vector<quillmar::TLang> Langs = quillmar::FillLangs();

} // namespace

class AutosaveSignTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<TAppWindows> windows;

    QLabel* Sign() const {
        return windows->form1.findChild<QLabel*>(QStringLiteral("AutosaveSign"));
    }

    // The windows as a session makes them, its state home at path, or none at all.
    void Start(const QByteArray& stateHome) {
        if (stateHome.isEmpty())
            qunsetenv("XDG_STATE_HOME");
        else
            QVERIFY(qputenv("XDG_STATE_HOME", stateHome));
        windows = std::make_unique<TAppWindows>();
        windows->form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form1));
        QVERIFY(Sign());
    }

private slots:
    void initTestCase() {
        InstallAppLook(*qApp);
        QVERIFY(qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config"))));
        qunsetenv("HOME");
    }

    void cleanup() { windows.reset(); }

    // Said once, in the sign, in the window's language, standing clear of every control.
    void noAutosaveIsSignedWithWhy_data() {
        QTest::addColumn<QByteArray>("stateHome");
        QTest::addColumn<int>("why");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no home") << QByteArray() << int(quillmar::TAutosaveText::NoHome)
                                 << QString();
        QTest::newRow("state home is a file")
            << QFile::encodeName(dir.filePath("plain"))
            << int(quillmar::TAutosaveText::FolderFailed) << QStringLiteral("Это не папка");
    }
    void noAutosaveIsSignedWithWhy() {
        QFETCH(QByteArray, stateHome);
        QFETCH(int, why);
        QFETCH(QString, reason);
        std::ofstream(dir.filePath("plain").toStdString()) << "x";
        Start(stateHome);
        QLabel* sign = Sign();
        QVERIFY(sign->isVisible());
        const auto said = [&](const quillmar::TLang& lang, const QString& because) {
            const QString text = Q(lang.Autosave[why]);
            return why == int(quillmar::TAutosaveText::NoHome)
                       ? text
                       : text.arg(QDir::toNativeSeparators(dir.filePath("plain/quillmar")),
                                  because);
        };
        QCOMPARE(sign->toolTip(), said(Langs[0], reason));
        QVERIFY(sign->text().contains(Q(Langs[0].Autosave[quillmar::TAutosaveText::Sign])));
        for (const QWidget* control :
             windows->form1.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control != sign && control->isVisible())
                QVERIFY2(!control->geometry().intersects(sign->geometry()),
                         qPrintable(control->objectName()));

        auto* language = windows->form1.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
        language->setFocus();
        QTest::keyClick(language, Qt::Key_Down);
        QCOMPARE(sign->toolTip(), said(Langs[1], QStringLiteral("Not a directory")));
    }

    // A write in the background that fails shows the sign, the next that succeeds takes it
    // away; the window asks nothing meanwhile.
    void aFailedWriteIsSignedUntilOneSucceeds() {
        Start(QFile::encodeName(dir.filePath("state")));
        QLabel* sign = Sign();
        QVERIFY(!sign->isVisible());
        // A folder where the set file goes cannot be replaced by it.
        const fs::path file = windows->autosave.Autosave().File();
        fs::create_directory(file);
        windows->state.Set.Add(StartUpTake("100", 0));
        QTRY_VERIFY(sign->isVisible());
        QVERIFY2(sign->toolTip().contains(QStringLiteral("Это папка")),
                 qPrintable(sign->toolTip()));
        QVERIFY(!QApplication::activeModalWidget());
        fs::remove(file);
        windows->state.Set.Add(StartUpTake("120", 0));
        QTRY_VERIFY(!sign->isVisible());
        QCOMPARE(quillmar::CountSetRuns(file), std::optional<std::size_t>(2));
    }
};

QTEST_MAIN(AutosaveSignTest)
#include "AutosaveSignTest.moc"
