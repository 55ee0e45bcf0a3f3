// SPDX-License-Identifier: GPL-3.0-or-later
#include <stop_token>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "solver/CalcLog.h"
#include "solver/NumberText.h"
#include "solver/SolveRun.h"

using namespace quillmar;

namespace {

// Solves fixed inputs and compares what each run leaves behind: the log, as whole text or by line,
// and the summary rows made for a successful run. The log grows in order, with a head of nineteen
// lines, then the accepted candidates, then the optimum, so line counts and indexes show how far a
// run came. Failed and cancelled runs stop along that path and have no rows. Two tests skip the
// solver, one writing a single candidate and one reading the log while another thread adds lines.
const std::vector<TMaterials> Materials = FillMaterials();
const std::vector<TLang> Langs = FillLangs();
// Month, day, hour and minute all have one digit, so the expected date also shows the zero
// padding. A fixed time keeps the report the same on each run.
const TLocalDateTime Now{2026, 3, 5, 9, 7};

// lang is an index into Langs, 0 for Russian and 1 for English, and is not checked for range. The
// locale is separate from it: its first text is the decimal separator, its second stands between
// hours and minutes.
TSolveRun SolveIn(const TFieldTexts& fields, int lang, const TLocaleFormat& locale) {
    return Solve(fields, Materials, Langs[static_cast<std::size_t>(lang)], locale, Now);
}

// Lets an expected report be written with bare line feeds. It drops the carriage returns, so a
// test using it says nothing about line ends; the Russian report is compared with them in place.
std::string WithLineFeeds(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Three distances, 150 down to 149, each accepted at 78 degrees.
TFieldTexts ThreeDistances() {
    TFieldTexts f = StartUpFields();
    // The upper end stays at the start-up 150, and the log shows the distance falling by 0.5 from
    // there: 150, 149.5, 149.
    f.hFrom = "149";
    return f;
}

} // namespace

TEST(CalcLog, RussianRunWithCommaSeparator) {
    const TSolveRun run = SolveIn(ThreeDistances(), 0, {",", ":"});
    ASSERT_TRUE(run.Succeeded());
    // The optimum repeats the candidate with the smallest error, 1.45 against 1.5381 and 1.6269,
    // which here is the first one. The time agrees with the printed V3: 0.2 m / 0.376 m/min is
    // about 0.532 min. The rotation speed is an input and keeps fifteen significant digits, while
    // results are rounded.
    EXPECT_EQ(ReportText(*run.log),
              "==========================\r\n"
              "Дата создания отчета 05.03.2026 09:07\r\n"
              "==========================\r\n"
              "\r\n"
              "====== Начальные данные =======\r\n"
              "\r\n"
              "Диаметр детали D = 100 мм\r\n"
              "Длина детали L = 200 мм\r\n"
              "Диаметр сопла d = 5 мм\r\n"
              "Материал проволоки: ПП-Нп-14ст\r\n"
              "Скорость V1 = 3,18 м/мин\r\n"
              "Скорость вращения детали n = 1,66666666666667 об/с = 100 об/мин\r\n"
              "Толщина покрытия Δ = 0,5 мм\r\n"
              "Диапазон расстояния до детали h = 149-150 мм\r\n"
              "Угол распыления α = 0-90°\r\n"
              "\r\n"
              "==========================\r\n"
              "                              Расчет\r\n"
              "==========================\r\n"
              "Угол α = 78°\r\n"
              "Высота h = 150 мм\r\n"
              "Толщина Δ = 0,529 мм\r\n"
              "Погрешность: 1,45 %\r\n"
              "==========================\r\n"
              "Угол α = 78°\r\n"
              "Высота h = 149,5 мм\r\n"
              "Толщина Δ = 0,5308 мм\r\n"
              "Погрешность: 1,5381 %\r\n"
              "==========================\r\n"
              "Угол α = 78°\r\n"
              "Высота h = 149 мм\r\n"
              "Толщина Δ = 0,5325 мм\r\n"
              "Погрешность: 1,6269 %\r\n"
              "==========================\r\n"
              "\r\n"
              "=====  Оптимальные значения  =====\r\n"
              "\r\n"
              "Скорости: V1 = 3,18 м/мин | V2 = 0,083 м/мин | V3 = 0,376 м/мин\r\n"
              "Время t = 0,532 мин\r\n"
              "Угол α = 78°\r\n"
              "Высота h = 150 мм\r\n"
              "Толщина Δ = 0,529 мм\r\n"
              "Погрешность: 1,45 %\r\n");

    // The same six results as at the end of the log, split into name and value with the separator
    // dropped. Symbols such as t and α stay in the name, but V1 to V3 belong to the value of the
    // velocities row.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Скорости", "V1 = 3,18 м/мин | V2 = 0,083 м/мин | V3 = 0,376 м/мин"},
        {"Время t", "0,532 мин"},
        {"Угол α", "78°"},
        {"Высота h", "150 мм"},
        {"Толщина Δ", "0,529 мм"},
        {"Погрешность", "1,45 %"},
    };
    // The sizes must match before the rows are indexed.
    ASSERT_EQ(run.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(run.rows[i].key, rows[i].first);
        EXPECT_EQ(run.rows[i].value, rows[i].second);
    }
}

TEST(CalcLog, EnglishRunWithTypedVelocity) {
    TFieldTexts f = ThreeDistances();
    // Both ends of the range are now 150, so a single candidate is logged and the optimum must
    // equal it.
    f.hFrom = "150";
    // With no material chosen, the typed text is read as the velocity; the report shows 4.6 both
    // as the wire material and as V1.
    f.materialIndex = -1;
    f.materialText = "4.6";
    const TSolveRun run = SolveIn(f, 1, {".", "."});
    ASSERT_TRUE(run.Succeeded());
    EXPECT_EQ(WithLineFeeds(ReportText(*run.log)),
              "==========================\n"
              "Report Run Date 05.03.2026 09.07\n"
              "==========================\n"
              "\n"
              "====== Initial Data =======\n"
              "\n"
              "Workpiece D = 100 mm\n"
              "Part Length L = 200 mm\n"
              "Nozzle Diam d = 5 mm\n"
              "Wire Material: 4.6\n"
              "Velocity V1 = 4.6 mpm\n"
              "Rotation Speed n = 1.66666666666667 rps = 100 rpm\n"
              "Thickness Δ = 0.5 mm\n"
              "Rang Of Distance h = 150-150 mm\n"
              "Spray angle α = 0-90°\n"
              "\n"
              "==========================\n"
              "                              Solving\n"
              "==========================\n"
              "Angle α = 82°\n"
              "Distance h = 150 mm\n"
              "Thickness Δ = 0.5066 mm\n"
              "Accuracy: 0.3282 %\n"
              "==========================\n"
              "\n"
              "=====  Optimal Mode  =====\n"
              "\n"
              "Velocities: V1 = 4.6 mpm | V2 = 0.083 mpm | V3 = 0.568 mpm\n"
              "Time t = 0.352 min\n"
              "Angle α = 82°\n"
              "Distance h = 150 mm\n"
              "Thickness Δ = 0.5066 mm\n"
              "Accuracy: 0.3282 %\n");
    EXPECT_EQ(run.rows[1].key, "Time t");
}

TEST(CalcLog, RunThatAcceptsNothingStillWritesTheOptimum) {
    TFieldTexts f = StartUpFields();
    // No candidate comes near a coating of 100 mm, so the best mode keeps its starting values:
    // zeros and an error of 100 %.
    f.thickness = "100";
    const TSolveRun run = SolveIn(f, 0, {".", ":"});
    // Finding no acceptable mode is still a success, not a failure.
    ASSERT_TRUE(run.Succeeded());
    const auto lines = run.log->Lines();
    // Nineteen lines of head, ending with the rule at index 18, and nine of optimum, with no
    // candidate between them.
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[18], "==========================");
    const std::vector<std::string> optimum = {
        "",
        "=====  Оптимальные значения  =====",
        "",
        "Скорости: V1 = 3.18 м/мин | V2 = 0 м/мин | V3 = 0 м/мин",
        "Время t = 0 мин",
        "Угол α = 0°",
        "Высота h = 0 мм",
        "Толщина Δ = 0 мм",
        "Погрешность: 100 %",
    };
    for (std::size_t i = 0; i < optimum.size(); ++i)
        EXPECT_EQ(lines[19 + i], optimum[i]);
    ASSERT_EQ(run.rows.size(), 6u);
    EXPECT_EQ(run.rows[5].value, "100 %");
}

TEST(CalcLog, FailedRunsKeepWhatWasWrittenAndNoSummary) {
    TFieldTexts arithmetic = StartUpFields();
    // Zero is a readable number, so the run gets past reading its fields and writes the whole head
    // before the arithmetic fails.
    arithmetic.rpm = "0";
    const TSolveRun faulted = SolveIn(arithmetic, 0, {".", ":"});
    EXPECT_EQ(faulted.failure, RunFailureKind::General);
    EXPECT_EQ(faulted.log->Lines().size(), 19u);
    EXPECT_EQ(faulted.log->Lines()[11], "Скорость вращения детали n = 0 об/с = 0 об/мин");
    EXPECT_TRUE(faulted.rows.empty());

    TFieldTexts conversion = StartUpFields();
    // The unit after the number makes the field unreadable. Reading comes before any writing, so
    // this log stays empty.
    conversion.thickness = "0.5 mm";
    const TSolveRun unread = SolveIn(conversion, 1, {".", ":"});
    EXPECT_EQ(unread.failure, RunFailureKind::Conversion);
    EXPECT_TRUE(unread.log->Lines().empty());
    EXPECT_TRUE(unread.rows.empty());
}

TEST(CalcLog, InputsArePrintedUnroundedAndResultsRounded) {
    TLang lang = Langs[0];
    TCalcLog log;
    TLocaleFormat locale{".", ":"};
    TLogWriter writer(log, lang, locale);
    // Angle and distance keep three decimals, thickness and error four, and trailing zeros go:
    // 100.00049 rounds to 100.000 and prints as 100.
    writer.LogCandidate({45.12345, 100.00049, 0.123456789, 0.00005});
    EXPECT_EQ(log.Lines()[0], "Угол α = 45.123°");
    EXPECT_EQ(log.Lines()[1], "Высота h = 100 мм");
    EXPECT_EQ(log.Lines()[2], "Толщина Δ = 0.1235 мм");
    EXPECT_EQ(log.Lines()[3], "Погрешность: 0 %"); // 0.5 at the fourth decimal goes to even
}

TEST(CalcLog, CancelledRunEndsWithTheCancelLineAndNoSummary) {
    for (const int lang : {0, 1}) {
        std::stop_source source;
        // The stop is requested before the run starts, so no candidate can be accepted whatever
        // the machine's speed.
        source.request_stop();
        const TSolveRun run =
            Solve(StartUpFields(), Materials, Langs[static_cast<std::size_t>(lang)], {".", ":"},
                  Now, {source.get_token(), {}});
        EXPECT_EQ(run.failure, RunFailureKind::Cancelled);
        const auto lines = run.log->Lines();
        // The nineteen lines of head are still written; the cancel line is the twentieth and last.
        ASSERT_EQ(lines.size(), 20u);
        EXPECT_EQ(lines[18], "==========================");
        EXPECT_EQ(lines[19], lang == 0 ? "Расчет прерван" : "Solving cancelled");
        EXPECT_TRUE(run.rows.empty());
    }
}

// A reader sees whole lines only, in order, while the writer keeps growing the storage (to a
// few megabytes, past the size where it moves from the heap to mapped pages).
TEST(CalcLog, ReadWhileAnotherThreadWrites) {
    TCalcLog log;
    constexpr std::size_t Count = 200000;
    // Declared after the log, so it is joined before the log is destroyed, even when a fatal check
    // below leaves the test early.
    std::jthread writer([&] {
        for (std::size_t i = 0; i < Count; ++i)
            log.AddLine(std::to_string(i));
    });
    std::size_t seen = 0;
    while (seen < Count) {
        // The count, the last line and the text are all taken from this one result, so they can be
        // compared while the writer goes on.
        const auto lines = log.Lines();
        // Lines once seen may not disappear in a later reading.
        ASSERT_GE(lines.size(), seen);
        seen = lines.size();
        if (seen > 0) {
            // Each line holds its own index, so a last line that is cut short or out of place
            // shows at once: with 1000 lines seen, it must read 999.
            ASSERT_EQ(lines[seen - 1], std::to_string(seen - 1));
            ASSERT_EQ(lines.Text().substr(lines.Text().size() - 2), "\r\n");
        }
    }
    // Every line survived the storage's moves, from the heap to mapped pages and on.
    const auto lines = log.Lines();
    // The loop looked only at the last line of each reading, so the full content is compared once
    // at the end.
    ASSERT_EQ(lines.size(), Count);
    for (std::size_t i = 0; i < Count; ++i)
        ASSERT_EQ(lines[i], std::to_string(i));
}
