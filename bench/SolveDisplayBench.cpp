// How long a press of Solve takes until the log and the summary are on screen in the main
// window: the start-up ranges, and a run that accepts 100,000 combinations.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "AppLook.h"
#include "AppState.h"
#include "Brendix.h"
#include "FileChooser.h"

namespace {

struct TRunFields {
    const char* thickness;
    const char* hFrom;
    const char* hTo;
};

// At angle 0 the first wire lays 149.85 mm: every distance of the range is accepted.
constexpr TRunFields StartUp{"0.5", "75", "150"};
constexpr TRunFields HundredThousand{"149.85", "0", "49999.5"};

void SetField(QWidget& window, const char* name, const char* text) {
    window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
}

void BM_SolveAndShow(benchmark::State& state, TRunFields fields) {
    TAppState appState;
    DialogFileChooser chooser;
    TForm1 window(appState, chooser);
    window.show();
    SetField(window, "Edit1", "100");
    SetField(window, "Edit2", "200");
    SetField(window, "Edit3", "5");
    SetField(window, "Edit5", "100");
    SetField(window, "Edit6", fields.thickness);
    SetField(window, "Edit7", fields.hFrom);
    SetField(window, "Edit8", fields.hTo);
    auto* solve = window.findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    for (auto _ : state) {
        state.PauseTiming();
        SetField(window, "Edit1", ""); // a change enables Solve again
        SetField(window, "Edit1", "100");
        state.ResumeTiming();
        solve->click();
        QApplication::processEvents();
    }
    if (solve->isEnabled())
        state.SkipWithError("Solve did not run");
    state.counters["log_lines"] = memo->document()->blockCount();
}

} // namespace

BENCHMARK_CAPTURE(BM_SolveAndShow, startup, StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SolveAndShow, accepts_100000, HundredThousand)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallAppLook(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
