// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the set's runs over 100,000 runs of a series over the rotation speed: the model
// following the set's change, a series' batch coming into the sorted list, a sort by an
// input's column, by a check's column (whose figures it computes for every run) and by the
// note, beside a plain sort of the same keys, and the texts of a screenful of rows.

#include <algorithm>
#include <utility>

#include <benchmark/benchmark.h>

#include "Fixtures.h"
#include "app/AppState.h"
#include "runs/RunListModel.h"

namespace {

constexpr int Runs = 100000;
constexpr int ScreenRows = 40;

std::vector<quillmar::TTakes> SeriesOverN() {
    std::vector<quillmar::TTakes> takes;
    takes.reserve(Runs);
    for (int i = 0; i < Runs; ++i) {
        const double n = 50 + 0.001 * ((i * 7919) % Runs);
        quillmar::TTakes t = Take(3.18, 0.00833 * n / 10, 15.7, n, 30 + i % 7, 75 + i % 13,
                                  0.5 + 0.0001 * (i % 17 - 8));
        t.t = 600.0 / n;
        t.D = 100;
        t.L = 200;
        t.d = 5;
        t.deltaRequired = 0.5;
        t.MaterialName = "ПП-Нп-14ст";
        // A few notes among many runs without one, as a user writes them.
        if (i % 50 == 0)
            t.Note = "вал " + std::to_string(i % 997);
        takes.push_back(t);
    }
    return takes;
}

const std::vector<quillmar::TTakes>& Takes() {
    static const auto takes = SeriesOverN();
    return takes;
}

using TColumn = TRunListModel::TColumn;

// The set filled in one batch, as a file fills it, with the list's model following.
void BM_FillModel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TAppState app;
        TRunListModel model(app);
        model.sort(static_cast<int>(TColumn::n));
        auto takes = Takes();
        state.ResumeTiming();
        app.Set.Append(std::move(takes));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FillModel)->Unit(benchmark::kMillisecond);

// A series' batches of a hundred runs each joining 100,000 and more in a list sorted by a figure
// they fall among.
void BM_SeriesBatch(benchmark::State& state) {
    TAppState app;
    app.Set.Append(Takes());
    const std::vector<quillmar::TTakes> batch(Takes().begin(), Takes().begin() + 100);
    TRunListModel model(app);
    model.sort(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        app.Set.Append(batch);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_SeriesBatch)
    ->Arg(static_cast<int>(TColumn::Number))
    ->Arg(static_cast<int>(TColumn::n))
    ->Arg(static_cast<int>(TColumn::SpotWidth))
    ->Unit(benchmark::kMillisecond);

// A click on a column's header, one way and back: the keys made anew, as after each change of
// the set, and the rows sorted by them.
void BM_Sort(benchmark::State& state) {
    const auto column = static_cast<int>(state.range(0));
    TAppState app;
    app.Set.Append(Takes());
    TRunListModel model(app);
    bool descending = false;
    for (auto _ : state) {
        model.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
        benchmark::DoNotOptimize(model.Run(0));
    }
}
BENCHMARK(BM_Sort)
    ->Arg(static_cast<int>(TColumn::n))
    ->Arg(static_cast<int>(TColumn::Time))
    ->Arg(static_cast<int>(TColumn::SpotWidth))
    ->Arg(static_cast<int>(TColumn::Note))
    ->Unit(benchmark::kMillisecond);

// The floor: the same number of runs sorted by keys already made, with nothing but std::sort.
void BM_PlainSort(benchmark::State& state) {
    std::vector<std::pair<double, std::size_t>> keys;
    for (std::size_t i = 0; i < Takes().size(); ++i)
        keys.emplace_back(Takes()[i].n, i);
    bool descending = false;
    for (auto _ : state) {
        auto sorted = keys;
        if (descending)
            std::sort(sorted.begin(), sorted.end(), std::greater<>());
        else
            std::sort(sorted.begin(), sorted.end());
        descending = !descending;
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_PlainSort)->Unit(benchmark::kMillisecond);

// What a view asks to paint one screen of the sorted list.
void BM_ScreenData(benchmark::State& state) {
    TAppState app;
    app.Set.Append(Takes());
    TRunListModel model(app);
    model.sort(static_cast<int>(TColumn::n));
    int first = 0;
    for (auto _ : state) {
        for (int row = first; row < first + ScreenRows; ++row)
            for (int column = 0; column < TRunListModel::ColumnCount; ++column) {
                const QModelIndex index = model.index(row, column);
                for (const int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole),
                                       int(Qt::ForegroundRole), int(Qt::ToolTipRole)})
                    benchmark::DoNotOptimize(index.data(role));
            }
        first = (first + 997) % (Runs - ScreenRows);
    }
}
BENCHMARK(BM_ScreenData)->Unit(benchmark::kMicrosecond);

// Removing a thousand runs spread over the set, as a selection in the sorted list makes them,
// with the model and its proxy following, and putting them back.
void BM_RemoveThousand(benchmark::State& state) {
    constexpr std::size_t Removed = 1000;
    std::vector<std::size_t> runs;
    for (std::size_t i = 0; i < Removed; ++i)
        runs.push_back(i * (Runs / Removed) + i % 7);
    TAppState app;
    app.Set.Append(Takes());
    TRunListModel model(app);
    model.sort(static_cast<int>(TColumn::n));
    TSetUndo removal;
    for (auto _ : state) {
        removal.Remove(app.Set, runs);
        benchmark::DoNotOptimize(model.rowCount());
        state.PauseTiming();
        removal.Undo(app.Set);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveThousand)->Unit(benchmark::kMillisecond);

} // namespace
