// SPDX-License-Identifier: GPL-3.0-or-later
// How long the graph window takes to open over a large set: from show() until the window has
// been painted once with every point drawn, for sets of 1,000, 10,000 and 100,000 runs of a
// series over the rotation speed, as a series opens it (Y the time against n), and for
// 100,000 runs in four series, each drawn as a line of its own.

#include <QApplication>
#include <QChartView>
#include <QEvent>

#include <benchmark/benchmark.h>

#include "Fixtures.h"
#include "app/AppState.h"
#include "document/FileChooser.h"
#include "graph/UGraph.h"

namespace {

// Tells when the chart's view has been painted.
class TPaintSeen : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
};

// A series over n: the time falls as the speed grows, the distance and angle wobble.
std::vector<quillmar::TTakes> SeriesOverN(int count) {
    std::vector<quillmar::TTakes> takes;
    takes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double n = 50 + 0.01 * i;
        quillmar::TTakes t = Take(3.18, 0.00833 * n / 10, 15.7, n, 30 + i % 7, 75 + i % 13,
                                  0.5 + 0.0001 * (i % 17 - 8));
        t.t = 600.0 / n;
        takes.push_back(t);
    }
    return takes;
}

// Opens the graph over the set, t against n, as often as the benchmark asks.
void OpenGraph(benchmark::State& state, TAppState& app) {
    QWidget owner;
    owner.resize(800, 600);
    DialogFileChooser chooser;
    for (auto _ : state) {
        state.PauseTiming();
        TForm2 form(app, chooser, &owner);
        TPaintSeen paint;
        form.findChild<QChartView*>(QStringLiteral("Chart1"))
            ->viewport()
            ->installEventFilter(&paint);
        state.ResumeTiming();
        form.ShowItem(5, 1); // t against n
        while (!paint.seen)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Whatever the first paint left queued, with any second paint it asks.
        QApplication::processEvents();
        state.PauseTiming();
        form.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_OpenGraph(benchmark::State& state) {
    TAppState app;
    app.Set.Replace(SeriesOverN(static_cast<int>(state.range(0))));
    OpenGraph(state, app);
}

// The runs in series of equal size, each its own group, their times apart.
void BM_OpenGraphGroups(benchmark::State& state) {
    TAppState app;
    const int groups = static_cast<int>(state.range(1));
    for (int g = 0; g < groups; ++g) {
        std::vector<quillmar::TTakes> series =
            SeriesOverN(static_cast<int>(state.range(0)) / groups);
        for (quillmar::TTakes& take : series)
            take.t *= 1 + 0.25 * g;
        app.Set.Append(std::move(series), app.Set.AddGroup({"n " + std::to_string(g)}));
    }
    OpenGraph(state, app);
}

} // namespace

BENCHMARK(BM_OpenGraph)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OpenGraphGroups)->Args({100000, 4})->Unit(benchmark::kMillisecond)->UseRealTime();
