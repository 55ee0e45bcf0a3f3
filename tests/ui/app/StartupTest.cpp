// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QtTest>

#include "ProjectInfo.h"
#include "app/AppState.h"
#include "app/DesktopIdentity.h"
#include "scheme/UShema.h"

// Checks the desktop identity of the program and its command line. The first test works in
// process: it installs the identity on the test's own application object and reads back the icon,
// the desktop file name and the version. The other starts the built program as a child process,
// once for each data row, and judges it by its exit and by what it printed.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void windowsShowTheIconInEveryRenderedSize() {
        InstallDesktopIdentity(*qApp);
        const QIcon icon = QApplication::windowIcon();
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            // QIcon scales a larger picture down for pixmap(), so the right pixmap size alone
            // would not show that the icon holds a picture of that size.
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), QByteArray::number(size));
            QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
        }
        TAppState state;
        TForm3 form(state, nullptr);
        QCOMPARE(form.windowIcon().cacheKey(), icon.cacheKey());
        QCOMPARE(QGuiApplication::desktopFileName(), QString(quillmar::AppId));
        QCOMPARE(QApplication::applicationVersion(), QString(quillmar::Version));
    }

    void versionAndHelpNeedNoDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        const QString version = QString::fromStdString(quillmar::VersionText("quillmar")) + '\n';
        QTest::newRow("version") << QStringList{"--version"} << version;
        // Options that take a separate value stand before --version, which must still be
        // recognised after them.
        QTest::newRow("after Qt's options")
            << QStringList{"-platform", "offscreen", "-style", "Fusion", "--version"} << version;
        QTest::newRow("help") << QStringList{"--help"} << QStringLiteral("Usage: quillmar");
        QTest::newRow("short help") << QStringList{"-h"} << QStringLiteral("--version");
    }

    void versionAndHelpNeedNoDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        // Were a window opened, Qt would abort here for want of a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Overrides a platform inherited from the test run, such as offscreen, which would need no
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(QUILLMAR_APP), arguments);
        // This is false on a timeout and also if the program could not be started.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        // A trailing newline marks an expected text that is the whole output, as in the version
        // rows; the help rows give only a fragment to look for.
        if (expected.endsWith('\n'))
            QCOMPARE(out, expected);
        else
            QVERIFY2(out.contains(expected), qPrintable(out));
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
