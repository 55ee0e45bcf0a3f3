// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <limits>
#include <stop_token>
#include <variant>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "solver/NumberText.h"
#include "solver/SeriesRun.h"

using namespace quillmar;

namespace {

// Checks how from, to and step become a list of values or a refusal, and how RunSeries then makes
// one run for each value. The value tests call the list maker directly or with typed texts. The
// run tests collect finished steps through a callback, then hold them against the returned
// outcome, against runs solved one by one, or against the same series on another number of
// threads. The tables and the clock are shared and constant, so the logs of separate runs can
// match to the byte.
constexpr double Max = std::numeric_limits<double>::max();
// Max itself rounds to 1.79769313486232E308 at 15 digits, which is above Max and would not read
// back as a finite number. A series that reaches Max therefore ends at this value instead.
constexpr double Typed = 1.79769313486231e308; // the largest 15-digit number a double holds
const std::vector<TMaterials> Materials = FillMaterials();
const std::vector<TLang> Langs = FillLangs();
// Logs print the time of the run, so a real clock could make two otherwise equal logs differ.
const TLocalDateTime Now{2026, 3, 5, 9, 7};

std::variant<std::vector<double>, SeriesRefusal> Values(double from, double to, double step) {
    return SeriesValues(from, to, step);
}

struct TRecorded {
    std::vector<TSeriesStep> steps;
    TSeriesOutcome outcome;
};

// Runs the series to its end and keeps what the callback was given beside what RunSeries returned,
// so that a test can compare the two. The callback gets a step it may change, and moves it out
// rather than copying its log and results.
TRecorded RunRecorded(const TFieldTexts& fields, TSeriesField field,
                      const std::vector<double>& values, const TLocaleFormat& locale = {},
                      std::size_t jobs = 0) {
    TRecorded r;
    r.outcome = RunSeries(
        {fields, field, values, Materials, Langs[1], locale, [] { return Now; }},
        [&](TSeriesStep& step) { r.steps.push_back(std::move(step)); }, {}, jobs);
    return r;
}

} // namespace

TEST(SeriesValues, FromByStepUpToAndIncludingTo) {
    using V = std::vector<double>;
    // The last three cases work where plain arithmetic overflows: from −1.5E308 to 1.5E308 the
    // distance is 3E308, more than a double holds, yet four values are due. In the last one 2 ×
    // 1E308 overflows too, so its expected values are written as repeated subtractions.
    const struct {
        double from, to, step;
        V values;
    } cases[] = {
        {1, 3, 1, V{1, 2, 3}},
        {3, 1, -1, V{3, 2, 1}},
        {1, 2, 0.3, V{1, 1 + 0.3, 1 + 2 * 0.3, 1 + 3 * 0.3}}, // 2 is not on the way
        {5, 5, 2, V{5}},
        {5, 5, -2, V{5}},
        {5, 5, 0, V{5}}, // a single value needs no step
        // (0.3 − 0.1) / 0.1 falls just short of 2: the billionth of a step takes the end in,
        // and 0.1 + 2 × 0.1, just over 0.3, is 0.3 itself.
        {0.1, 0.3, 0.1, V{0.1, 0.1 + 0.1, 0.3}},
        {0.3, 0.1, -0.1, V{0.3, 0.3 - 0.1, 0.1}},
        // Within a billionth of a step (1E-10 here) of "to" counts; further away does not.
        {0.1, 0.3 - 5e-11, 0.1, V{0.1, 0.1 + 0.1, 0.3 - 5e-11}},
        {0.1, 0.3 - 2e-10, 0.1, V{0.1, 0.1 + 0.1}},
        // Near the limits of a double: no value overflows, none lies beyond "to", and each
        // one's 15-digit text still reads as a number.
        {7.976931353623157e307, Max, 1e308, V{7.976931353623157e307, Typed}},
        {-1.5e308, 1.5e308, 1e308, V{-1.5e308, -0.5e308, 0.5e308, 1.5e308}},
        {Typed, -Max, -1e308,
         V{Typed, Typed - 1e308, Typed - 1e308 - 1e308, Typed - 1e308 - 1e308 - 1e308}},
    };
    for (const auto& c : cases) {
        const auto values = Values(c.from, c.to, c.step);
        ASSERT_TRUE(std::holds_alternative<V>(values)) << c.from << ':' << c.to << ':' << c.step;
        // Compared with no tolerance, which is why the table spells out sums: 0.3 − 0.1 is
        // 0.19999999999999998, not 0.2.
        EXPECT_EQ(std::get<V>(values), c.values) << c.from << ':' << c.to << ':' << c.step;
    }
    // Both ends count, so 0 to 9999 makes 10000 values, exactly the limit. RefusedSteps has the
    // other side of it: 0 to 10000 makes 10001 and is refused.
    const auto most = Values(0, 9999, 1);
    ASSERT_TRUE(std::holds_alternative<V>(most));
    EXPECT_EQ(std::get<V>(most).size(), MaxSeriesValues);
    EXPECT_EQ(std::get<V>(most).back(), 9999);
}

// Where two reasons apply, the sign is told before the count: 1E308 to −1E308 by 1E300 would also
// be far too many values, but is refused as WrongSign. A step of 1E-300 asks for about 1E300
// values, a count no integer type holds.
TEST(SeriesValues, RefusedSteps) {
    const struct {
        double from, to, step;
        SeriesRefusal refusal;
    } cases[] = {
        {1, 3, 0, SeriesRefusal::ZeroStep},
        {1, 3, -1, SeriesRefusal::WrongSign},
        {3, 1, 0.5, SeriesRefusal::WrongSign},
        {0, 10000, 1, SeriesRefusal::TooMany},
        {0, 1, 1e-300, SeriesRefusal::TooMany},
        {-1e308, 1e308, 1e300, SeriesRefusal::TooMany}, // to − from overflows
        {1e308, -1e308, 1e300, SeriesRefusal::WrongSign},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::get<SeriesRefusal>(Values(c.from, c.to, c.step)), c.refusal)
            << c.from << ':' << c.to << ':' << c.step;

    // Comma and point are both read as the decimal separator whichever one the locale names, and a
    // leading space is passed over.
    EXPECT_EQ(std::get<std::vector<double>>(ReadSeriesValues(" 1,5", "2.5", "0,5", ".")),
              (std::vector<double>{1.5, 2, 2.5}));
    // One bad text in each place: letters in from, nothing in to, two separators in step.
    for (const auto& [from, to, step] :
         {std::tuple{"x", "2", "1"}, {"1", "", "1"}, {"1", "2", "1,2.5"}})
        EXPECT_EQ(std::get<SeriesRefusal>(ReadSeriesValues(from, to, step, ",")),
                  SeriesRefusal::Conversion);
}

TEST(SeriesRun, EachRunIsTheRunOfTheTypedValueAndFailuresAreSkipped) {
    TFieldTexts fields = StartUpFields();
    fields.hFrom = "149";
    const TRecorded r = RunRecorded(fields, TSeriesField::Rpm, {100, 0, 0.1 + 0.2}, {",", ":"});

    // A failed run reaches the callback as well, so there are three steps for two successes. A
    // callback that wants only good runs has to check each step itself.
    ASSERT_EQ(r.steps.size(), 3u);
    EXPECT_EQ(r.outcome.succeeded, 2u);
    ASSERT_EQ(r.outcome.failed.size(), 1u);
    EXPECT_EQ(r.outcome.failed[0].valueText, "0");
    EXPECT_EQ(r.outcome.failed[0].kind, RunFailureKind::General);
    EXPECT_FALSE(r.outcome.refused);

    // 0.1 + 0.2 is not 0.3; the run gets what typing "0,3" gives.
    EXPECT_EQ(r.steps[2].valueText, "0,3");
    // The input holds the typed figure divided by 60.
    EXPECT_EQ(r.steps[2].run.input.n, 0.3 / 60);
    // Types each value into the same fields and solves it alone. The failing 0 is included, so a
    // failed run must also leave a log, and the same one.
    for (const TSeriesStep& step : r.steps) {
        fields.rpm = step.valueText;
        const TSolveRun typed = Solve(fields, Materials, Langs[1], {",", ":"}, Now);
        EXPECT_EQ(ReportText(*step.run.log), ReportText(*typed.log)) << step.valueText;
        EXPECT_EQ(step.run.failure, typed.failure) << step.valueText;
    }
}

TEST(SeriesRun, VelocityIsTypedAndOtherBadFieldsRefuseTheSeries) {
    const TRecorded velocity = RunRecorded(StartUpFields(), TSeriesField::Velocity, {4.6});
    ASSERT_EQ(velocity.steps.size(), 1u);
    const TSolveRun& run = velocity.steps[0].run;
    // A varied velocity takes the place of the material: no table row is chosen, the log shows the
    // number where a name would stand, and the take's material name stays empty.
    EXPECT_EQ(run.input.MaterialIndex, -1);
    EXPECT_EQ(run.input.V1, 4.6);
    EXPECT_EQ(run.log->Lines()[9], "Wire Material: 4.6");
    EXPECT_EQ(MakeTake(run, 1, {}).MaterialName, "");

    TFieldTexts bad = StartUpFields();
    bad.length = "abc";
    // The length is not the varied field, so no value could mend it: the series is refused as a
    // whole before the callback gets a single step.
    const TRecorded refused = RunRecorded(bad, TSeriesField::Diameter, {100, 200});
    EXPECT_EQ(refused.outcome.refused, RunFailureKind::Conversion);
    EXPECT_TRUE(refused.steps.empty());
    // The varied field itself may hold anything before the series replaces it.
    bad.length = "200";
    bad.diameter = "";
    EXPECT_EQ(RunRecorded(bad, TSeriesField::Diameter, {100, 200}).outcome.succeeded, 2u);
}

TEST(SeriesRun, StopEndsTheSeriesAndDropsTheRunItCut) {
    std::stop_source source;
    std::vector<double> shares;
    std::size_t steps = 0;
    // Each of the three runs owns a third of the share. On one thread they follow each other, so a
    // share above 0.5 can only come from the second run, after the first was delivered.
    const TSeriesOutcome outcome = RunSeries(
        {StartUpFields(),
         TSeriesField::Rpm,
         {100, 110, 120},
         Materials,
         Langs[0],
         {},
         [] { return Now; }},
        [&](TSeriesStep&) { ++steps; },
        {source.get_token(),
         [&](const TRunProgress& p) {
             shares.push_back(p.share);
             if (p.share > 1.5 / 3) // halfway through the second run
                 source.request_stop();
         }},
        1);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(steps, 1u);
    EXPECT_EQ(outcome.succeeded, 1u);
    // The run that was cut is neither a success nor a failure; only the cancelled flag tells of
    // it.
    EXPECT_TRUE(outcome.failed.empty());
    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    // The end of the first run is reported as exactly 1/3, while the cut second run never gets to
    // report 2/3.
    EXPECT_NE(std::find(shares.begin(), shares.end(), 1.0 / 3), shares.end());
    EXPECT_LT(shares.back(), 2.0 / 3);
}

// Whatever the pool's size, the set gets the runs one thread makes, in value order, failures
// where they fall.
TEST(SeriesRun, PoolGivesTheOneThreadSeries) {
    TFieldTexts fields = StartUpFields();
    fields.hFrom = "140";
    std::vector<double> values;
    // Puts a failing 0 at k = 3, 10, 17, 24, 31 and 38, six in all, among speeds from 50 to 245.
    for (int k = 0; k < 40; ++k)
        values.push_back(k % 7 == 3 ? 0 : 50 + 5 * k);
    const TRecorded one = RunRecorded(fields, TSeriesField::Rpm, values, {}, 1);
    ASSERT_EQ(one.steps.size(), values.size());
    for (const std::size_t jobs : {2u, 3u, 8u}) {
        const TRecorded pool = RunRecorded(fields, TSeriesField::Rpm, values, {}, jobs);
        EXPECT_EQ(pool.outcome.succeeded, one.outcome.succeeded) << jobs;
        ASSERT_EQ(pool.outcome.failed.size(), one.outcome.failed.size()) << jobs;
        for (std::size_t i = 0; i < one.outcome.failed.size(); ++i)
            EXPECT_EQ(pool.outcome.failed[i].valueText, one.outcome.failed[i].valueText);
        ASSERT_EQ(pool.steps.size(), one.steps.size()) << jobs;
        for (std::size_t k = 0; k < one.steps.size(); ++k) {
            const TSolveRun &a = pool.steps[k].run, &b = one.steps[k].run;
            EXPECT_EQ(pool.steps[k].index, k);
            EXPECT_EQ(a.failure, b.failure) << jobs << ": " << k;
            EXPECT_EQ(a.log->Lines().Text(), b.log->Lines().Text()) << jobs << ": " << k;
            // Compares bits, so even 0.0 against −0.0 would fail. Padding bytes would be compared
            // too, should the result ever gain some.
            EXPECT_EQ(std::memcmp(&a.best, &b.best, sizeof a.best), 0) << jobs << ": " << k;
        }
    }
}

// A stop ends a pooled series after an unbroken run of values from the first: nothing past a
// value that was dropped reaches the set.
TEST(SeriesRun, StopOnAPoolKeepsAnUnbrokenStart) {
    std::vector<double> values(200, 100);
    std::stop_source source;
    std::vector<std::size_t> seen;
    // Both lists grow without a lock although two threads make the runs: the test relies on the
    // callbacks being called one at a time.
    std::vector<double> shares;
    const TSeriesOutcome outcome = RunSeries(
        {StartUpFields(), TSeriesField::Rpm, values, Materials, Langs[0], {}, [] { return Now; }},
        [&](TSeriesStep& step) {
            seen.push_back(step.index);
            // The stop comes from inside the tenth delivery. That step still counts as succeeded,
            // and no eleventh may follow, even if the other thread has one finished.
            if (seen.size() == 10)
                source.request_stop();
        },
        {source.get_token(), [&](const TRunProgress& p) { shares.push_back(p.share); }}, 2);
    EXPECT_TRUE(outcome.cancelled);
    ASSERT_EQ(seen.size(), 10u);
    for (std::size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(seen[k], k);
    EXPECT_EQ(outcome.succeeded, 10u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    // Ten of 200 runs are a share of 0.05; the bound leaves room for runs under way at the stop.
    EXPECT_LT(shares.back(), 0.2);
}
