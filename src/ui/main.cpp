// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the main window, then the graph and scheme windows it opens; the program ends
// when the main window is closed.

#include <QApplication>
#include <QSettings>

#include "AppWindows.h"
#include "app/AppLook.h"
#include "app/CommandLine.h"
#include "app/DesktopIdentity.h"
#include "app/WindowSizes.h"
#include "graph/UGraph.h"

int main(int argc, char** argv) {
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    QApplication app(argc, argv);
    // No display name: the platform would append it to every window's caption, which is the
    // window's own text alone. Message boxes carry the name themselves.
    QApplication::setApplicationName(QStringLiteral("Quillmar"));
    InstallDesktopIdentity(app);
    InstallAppLook(app);

    // Each session autosaves to a folder of its own; the set's runs survive a crash.
    TAppWindows windows;
    TForm1& form1 = windows.form1;
    // The sizes the user gave the main and graph windows, from the last session to the next.
    QSettings sizes(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quillmar"),
                    QStringLiteral("window-sizes"));
    RestoreSize(&form1, sizes);
    RestoreSize(windows.form2, sizes);
    form1.show();
    // Runs a crashed session left are offered first; then a set file named on the command
    // line (the file manager's double-click) opens.
    const QStringList args = QApplication::arguments();
    form1.OfferRecovery(windows.autosave, [&form1, args] {
        for (qsizetype i = 1; i < args.size(); ++i)
            if (!args[i].startsWith('-')) {
                form1.OpenSetFile(args[i]);
                break;
            }
    });
    const int status = QApplication::exec();
    KeepSize(&form1, sizes);
    KeepSize(windows.form2, sizes);
    return status;
}
