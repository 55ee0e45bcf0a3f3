// SPDX-License-Identifier: GPL-3.0-or-later
// Measures what the window holds after a 10,000-value series over the start-up ranges: the
// resident memory right after start-up and after the series, with the graph shown as the
// series shows it and the set autosaved. Prints both and the difference; exits 1 when the
// series leaves more than 50 MB behind. Run it offscreen:
//   QT_QPA_PLATFORM=offscreen quillmar_window_memory

#include <cstdio>
#include <fstream>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "AppWindows.h"
#include "app/AppLook.h"

namespace {

constexpr double BudgetMb = 50;

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) * 1024.0 / 1e6; // kB of 1024 bytes
    return 0;
}

template <typename T> T* Find(QWidget* parent, const char* name) {
    auto* widget = parent->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

void Settle() {
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallAppLook(app);
    QTemporaryDir stateHome;
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));

    TAppWindows windows;
    TForm1& form1 = windows.form1;
    form1.show();
    Settle();
    const double startMb = ResidentMb();

    const std::pair<const char*, QString> fields[] = {
        {"Edit1", "100"}, {"Edit2", "200"}, {"Edit3", "5"}, {"Edit5", "100"}, {"Edit6", "0.5"}};
    for (const auto& [name, text] : fields)
        Find<QLineEdit>(&form1, name)->setText(text);
    Find<QPushButton>(&form1, "Button7")->click();
    auto* dialog = Find<QWidget>(&form1, "SeriesDialog");
    Find<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(0);
    Find<QLineEdit>(dialog, "Edit1")->setText(QStringLiteral("50"));
    Find<QLineEdit>(dialog, "Edit2")->setText(QStringLiteral("1049.9"));
    Find<QLineEdit>(dialog, "Edit3")->setText(QStringLiteral("0.1"));
    auto* run = Find<QPushButton>(dialog, "Button1");
    run->click();
    // The series holds its Run button until it ends. Not the application's loop: quitting it
    // would close the window, which asks about the unsaved runs.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (run->isEnabled())
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    windows.autosave.Changed();
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    windows.autosave.Autosave().Flush();
    Settle();
    const double afterMb = ResidentMb();
    std::printf("runs in the set: %zu\nresident after start-up: %.1f MB\nafter the series: %.1f "
                "MB\ngrowth: %.1f MB (budget %.0f MB)\n",
                windows.state.Set.Size(), startMb, afterMb, afterMb - startMb, BudgetMb);
    return afterMb - startMb <= BudgetMb ? 0 : 1;
}
