// Start-up: the main window, then the graph and scheme windows it opens; the program ends
// when the main window is closed.

#include <QApplication>
#include <QSettings>

#include "AppLook.h"
#include "AppState.h"
#include "Brendix.h"
#include "CommandLine.h"
#include "DesktopIdentity.h"
#include "FileChooser.h"
#include "SetAutosave.h"
#include "UGraph.h"
#include "UShema.h"
#include "WindowSizes.h"

int main(int argc, char** argv) {
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    QApplication app(argc, argv);
    // No display name: the platform would append it to every window's caption, which is the
    // window's own text alone. Message boxes carry the name themselves.
    QApplication::setApplicationName(QStringLiteral("Quillmar"));
    InstallDesktopIdentity(app);
    InstallAppLook(app);

    TAppState state;
    DialogFileChooser chooser;
    TForm1 form1(state, chooser);
    auto* form2 = new TForm2(state, chooser, &form1);
    auto* form3 = new TForm3(state, &form1);
    form1.Attach(form2, form3);
    // The sizes the user gave the main and graph windows, from the last session to the next.
    QSettings sizes(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quillmar"),
                    QStringLiteral("window-sizes"));
    RestoreSize(&form1, sizes);
    RestoreSize(form2, sizes);
    // Each session autosaves to a folder of its own; the set's runs survive a crash.
    TSetAutosave autosave(state, TSetAutosave::UserFolder());
    QObject::connect(&form1, &TForm1::SetChanged, &autosave, &TSetAutosave::Changed);
    form1.show();
    // Runs a crashed session left are offered first; then a set file named on the command
    // line (the file manager's double-click) opens.
    const QStringList args = QApplication::arguments();
    form1.OfferRecovery(autosave, [&form1, args] {
        for (qsizetype i = 1; i < args.size(); ++i)
            if (!args[i].startsWith('-')) {
                form1.OpenSetFile(args[i]);
                break;
            }
    });
    const int status = QApplication::exec();
    KeepSize(&form1, sizes);
    KeepSize(form2, sizes);
    return status;
}
