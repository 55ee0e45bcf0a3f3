// SPDX-License-Identifier: GPL-3.0-or-later
// A session of the real main window, driven as a user would drive it, for the kill test: it
// starts as the program starts (the offer of a crashed session's runs is answered with
// Restore), prints the runs restored, empties the set, then adds runs with Solve and Add or
// with a series until it is killed. Each run is printed, with the monotonic time it entered
// the set, as one line of its set file text:
//   R <run>          restored at start
//   A <ms> <run>     added
//   working          the restoring is over
// "quit" instead of "add" or "series" ends the session cleanly after restoring.

#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "UiTestSupport.h"
#include "app/AppLook.h"
#include "app/AppState.h"
#include "document/SetAutosave.h"
#include "main/Brendix.h"
#include "results/SetFile.h"

namespace {

long long NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

// The run's set file text on one line.
std::string RunLine(const quillmar::TTakes& take) {
    quillmar::TSetContents set;
    set.takes = {take};
    std::string text = quillmar::SetFileBytes(set);
    for (char& c : text)
        if (c == '\n' || c == '\t')
            c = ' ';
    return text;
}

void Print(const std::string& line) {
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
}

template <typename T> T* Find(QWidget* parent, const char* name) {
    auto* widget = parent->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallAppLook(app);
    if (argc < 3)
        return 2;
    const std::string mode = argv[1];
    std::mt19937 random(static_cast<unsigned>(std::stoul(argv[2])));

    TAppState state;
    TScriptedChooser chooser;
    TForm1 form(state, chooser);
    TSetAutosave autosave(state, TSetAutosave::UserFolder());
    QObject::connect(&state.SetChanges, &TSetChanges::changed, &autosave, &TSetAutosave::Changed);
    std::size_t printed = 0;
    bool restoring = true;
    QObject::connect(&state.SetChanges, &TSetChanges::changed, [&] {
        if (state.Set.Takes().size() < printed)
            printed = 0;
        for (; printed < state.Set.Takes().size(); ++printed)
            Print(restoring
                      ? "R " + RunLine(state.Set.Takes()[printed])
                      : "A " + std::to_string(NowMs()) + " " + RunLine(state.Set.Takes()[printed]));
    });
    form.show();
    TBoxCloser closer;
    closer.press = QString::fromStdString(
        quillmar::FillLangs()[0].SetFile[quillmar::TSetFileText::RestoreButton]);

    auto fill = [&](const QString& rpm) {
        const std::pair<const char*, QString> fields[] = {
            {"Edit1", "100"}, {"Edit2", "200"}, {"Edit3", "5"}, {"Edit5", rpm}, {"Edit6", "0.5"}};
        for (const auto& [name, text] : fields)
            Find<QLineEdit>(&form, name)->setText(text);
    };
    // Solve, then Add once the run is in; again and again.
    QTimer adding;
    QObject::connect(&adding, &QTimer::timeout, [&] {
        auto* solve = Find<QPushButton>(&form, "Button1");
        auto* add = Find<QPushButton>(&form, "Button2");
        if (add->isEnabled()) {
            add->click();
        } else if (solve->isEnabled()) {
            fill(QString::number(std::uniform_int_distribution(500, 5000)(random) / 10.0));
            solve->click();
        }
    });

    form.OfferRecovery(autosave, [&] {
        restoring = false;
        Print("working");
        if (mode == "quit") {
            // The last restored run is shown again first; Reset waits for it, and a set left
            // with unsaved runs would be asked about on quitting.
            auto* waiting = new QTimer(&app);
            QObject::connect(waiting, &QTimer::timeout, [&] {
                if (state.Set.Empty())
                    QApplication::quit();
                else if (auto* reset = Find<QPushButton>(&form, "Button4"); reset->isEnabled())
                    reset->click();
            });
            waiting->start(10);
            return;
        }
        Find<QPushButton>(&form, "Button4")->click(); // Reset
        if (mode == "add") {
            adding.start(2);
            return;
        }
        fill(QStringLiteral("100"));
        Find<QPushButton>(&form, "Button7")->click();
        auto* dialog = Find<QWidget>(&form, "SeriesDialog");
        Find<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(0);
        Find<QLineEdit>(dialog, "Edit1")->setText(QStringLiteral("50"));
        Find<QLineEdit>(dialog, "Edit2")->setText(QStringLiteral("1049.9"));
        Find<QLineEdit>(dialog, "Edit3")->setText(QStringLiteral("0.1"));
        Find<QPushButton>(dialog, "Button1")->click();
    });
    return QApplication::exec();
}
