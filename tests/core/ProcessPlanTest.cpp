// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <numbers>

#include "Fixtures.h"
#include "solver/ModeCheckText.h"
#include "solver/ProcessPlan.h"
#include "solver/ProcessPlanText.h"
#include "tables/Ulangs.h"

using namespace quillmar;

namespace {

// Checks the plan PlanProcess makes, the texts written from it and the reading of assumptions,
// against figures worked out by hand. Job gives the run in the units of the window and With types
// assumptions over the defaults; PlanProcess joins the two into a TProcessPlan, which is compared
// number by number or handed on to PlanRows, PlanNotice and PlanColumnTexts. Whole texts are
// compared, so wording, rounding and separators are all held fixed. The language table is filled
// on first use and shared by the tests: index 0 is Russian, 1 is English.
const std::vector<TLang>& Langs() {
    static const auto langs = FillLangs();
    return langs;
}

// D and L come in mm and are stored in metres, so 100 becomes 0.1; delta stays in mm and V1 in
// m/min. Fields not named here keep their start-up values.
TModeInput Job(double D, double L, double delta, double V1) {
    TModeInput in = StartUpInput();
    in.D = D / 1000;
    in.L = L / 1000;
    in.delta = delta;
    in.V1 = V1;
    return in;
}

// Starts from the default assumptions and reads each text as if typed, so the cases also go
// through ReadAssumption. Both "2,0" and "0.2" are read although the separator passed is a comma.
// A refused text is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the field then keeps what it had.
TCheckAssumptions With(std::initializer_list<std::pair<TAssumption, const char*>> texts) {
    TCheckAssumptions a;
    for (const auto& [which, text] : texts)
        EXPECT_TRUE(ReadAssumption(a, which, text, ",")) << text;
    return a;
}

} // namespace

// Plans worked by hand (row 0 steel, 7.85 g/cm³; defaults: 2 wires of 1.6 mm, DE 70 %,
// band 50 so p = 12.5 mm/rev, limit 0.15 mm, window 15–60 m/min, run-off 25 mm).
// Shaft D 100, L 200, Δ 0.5, V1 3.18: Q_w = 2·π·1.6²/4·3180 = 12 787.5 mm³/min, at 7.85 g/cm³
// 6.023 kg/h; Q_c = 8951.3; N = max(⌈0.5/0.15⌉ = 4, ⌈0.5·12.5·15 000/8951.3⌉ = ⌈10.47⌉ = 11);
// v = 8951.3·11/(12.5·0.5) = 15 754 mm/min; n = 15 754/(π·100) = 50.15 rpm; t = 0.5/11;
// v_t = 12.5·50.15 = 626.8 mm/min; time = 11·250/626.8 = 4.387 min; wire 6.023·4.387/60 =
// 0.4404 kg; coating π·200·0.5·100.5 mm³ = 31.57 cm³ = 0.2478 kg.
// The same with d_w 2.0 and a 0.2 (T 0.7): Q_c = 13 986; N = max(5, ⌈9.38⌉) = 10; n = 50.88;
// time 3.931 min; wire 9.411·3.931/60 = 0.6165 kg; cost 0.6165·450 + 3.931/60·3000 = 474.0.
// A thin part D 20, L 100, Δ 0.3: N = max(2, ⌈6.28⌉) = 7; v = 16.71 m/min; n = 265.9 rpm;
// time 7·150/3324 = 0.3159 min.
// A large roll D 400, L 1500, Δ 1: N = max(7, ⌈20.95⌉) = 21; v = 15.04; n = 11.97 rpm;
// v_t = 149.6 mm/min; time π·400·1·1550/8951.3 = 217.6 min; wire 21.84 kg; coating 14.83 kg.
// Too fast: band 10 (p 2.5), d_w 2.5, V1 6.5: Q_c = 44 670; N = 4 asks v = 142.9 m/min > 60,
// so v = 60, t = 44 670/(60 000·2.5) = 0.2978 mm, N = ⌈1.68⌉ = 2; n = 191.0; time 1.047 min.
// At each threshold: Δ 0.45 at a limit of 0.15 is 3 passes (not 4 from 3.0000000000000004);
// a V1 that lays 0.5 mm in exactly 10 passes at 15 m/min gives v = 15; the shaft's 15.754
// m/min is past a window topped at 15.75 and within one topped at 15.76.
TEST(ProcessPlan, WorkedByHand) {
    // The cases are filled by position, so the order of these fields matters: v in m/min, pass in
    // mm, traverse in mm/min, time in min, wire and coating in kg. The "limit exactly whole" case
    // opens the window down to 1 m/min, where the speed asks for just ⌈0.45·12.5·1000/8951.3⌉ = 1
    // pass, so that the pass limit alone decides on 3.
    struct Case {
        const char* what;
        TModeInput in;
        TCheckAssumptions a;
        double passes, v, rpm, pass, traverse, time, wire, coating;
        bool feasible;
    } cases[] = {
        {"shaft",
         Job(100, 200, 0.5, 3.18),
         {},
         11,
         15.75,
         50.15,
         0.04545,
         626.8,
         4.387,
         0.4404,
         0.2478,
         true},
        {"shaft, 2 mm wire, allowance", Job(100, 200, 0.5, 3.18),
         With({{TAssumption::WireDiameter, "2,0"}, {TAssumption::Allowance, "0.2"}}), 10, 15.98,
         50.88, 0.07, 636.0, 3.931, 0.6165, 0.3477, true},
        {"thin part",
         Job(20, 100, 0.3, 3.18),
         {},
         7,
         16.71,
         265.9,
         0.04286,
         3324,
         0.3159,
         0.03171,
         0.01502,
         true},
        {"large roll",
         Job(400, 1500, 1.0, 3.18),
         {},
         21,
         15.04,
         11.97,
         0.04762,
         149.6,
         217.6,
         21.84,
         14.83,
         true},
        {"too fast for the window", Job(100, 200, 0.5, 6.5),
         With({{TAssumption::Band, "10"}, {TAssumption::WireDiameter, "2,5"}}), 2, 60, 191.0,
         0.2978, 477.5, 1.047, 0.5246, 0.2478, false},
        {"limit exactly whole", Job(100, 200, 0.45, 3.18),
         With({{TAssumption::SurfaceSpeed, "1:60"}}), 3, 4.774, 15.20, 0.15, 190.0, 3.948, 0.3963,
         0.2230, true},
        {"v exactly v_min",
         Job(100, 200, 0.5, 3.3305303381395506),
         {},
         10,
         15,
         47.75,
         0.05,
         596.8,
         4.189,
         0.4404,
         0.2478,
         true},
        {"v just under v_min",
         Job(100, 200, 0.5, 3.33),
         {},
         11,
         16.50,
         52.51,
         0.04545,
         656.4,
         4.189,
         0.4404,
         0.2478,
         true},
        {"v exactly at the window's top", Job(100, 200, 0.5, 3.18),
         With({{TAssumption::SurfaceSpeed, "15:15,76"}}), 11, 15.75, 50.15, 0.04545, 626.8, 4.387,
         0.4404, 0.2478, true},
        {"v just over v_max", Job(100, 200, 0.5, 3.18),
         With({{TAssumption::SurfaceSpeed, "15:15,75"}}), 11, 15.75, 50.13, 0.04547, 626.6, 4.389,
         0.4405, 0.2478, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const TProcessPlan p = PlanProcess(k.in, k.a);
        // Leaves the whole test, later cases included, because the figures of an impossible plan
        // mean nothing.
        ASSERT_TRUE(p.possible);
        // Compared exactly: N is a whole number, and a rounding slip at a threshold shows as one
        // pass too many or too few.
        EXPECT_EQ(p.passes, k.passes);
        EXPECT_EQ(p.feasible, k.feasible);
        const auto near = [](double actual, double expected) {
            // The expected figures are rounded to four digits, which can be off by up to 5e-4 of
            // the value, so the tolerance is relative and slightly wider. For 15.75 it is 0.0095,
            // enough for the true 15.754.
            EXPECT_NEAR(actual, expected, std::abs(expected) * 6e-4);
        };
        near(p.surfaceSpeed, k.v);
        near(p.rpm, k.rpm);
        near(p.passThickness, k.pass);
        near(p.traverseSpeed, k.traverse);
        near(p.time, k.time);
        near(p.wire, k.wire);
        near(p.coating, k.coating);
        // A plan held at the top of the window rounds its passes up and lays too much: 2 passes of
        // 0.2978 mm make 0.596 mm where 0.5 was asked. Neither equality below holds for it.
        if (k.feasible) {
            // Laid exactly in N passes, and in the time the closed form gives.
            EXPECT_NEAR(p.passThickness * p.passes, p.thickness, 1e-12);
            // The volume laid over the travel, run-off included, divided by the deposit rate; N
            // cancels out. For the shaft π·100·0.5·250/8951.3 = 4.387 min. D goes back from metres
            // to mm first.
            EXPECT_NEAR(p.time,
                        std::numbers::pi * k.in.D * 1000 * p.thickness * p.travel / p.depositRate,
                        p.time * 1e-12);
        }
    }
}

TEST(ProcessPlan, RatesUnitsAndCost) {
    TCheckAssumptions a = With({{TAssumption::WireDiameter, "2"},
                                {TAssumption::Allowance, "0,2"},
                                {TAssumption::Price, "450"},
                                {TAssumption::HourlyCost, "3000"}});
    const TModeInput shaft = Job(100, 200, 0.5, 3.18);
    TProcessPlan p = PlanProcess(shaft, {});
    EXPECT_NEAR(p.wireRate, 12787.5, 0.1);    // mm³/min
    EXPECT_NEAR(p.wireRateKgH, 6.023, 0.001); // kg/h
    EXPECT_NEAR(p.depositRate, 0.7 * p.wireRate, 1e-9);
    EXPECT_EQ(p.pitch, 12.5);
    EXPECT_EQ(p.travel, 250);
    EXPECT_FALSE(p.cost);

    p = PlanProcess(shaft, a);
    EXPECT_EQ(p.thickness, 0.7);
    EXPECT_NEAR(*p.cost, 474.0, 0.05);
    EXPECT_NEAR(*p.wireCost, 277.4, 0.05);
    EXPECT_NEAR(*p.timeCost, 196.5, 0.05);
    a.price.reset();
    EXPECT_EQ(*PlanProcess(shaft, a).cost, *p.timeCost);

    // A typed pitch, one wire, no run-off and the user's density.
    a = With({{TAssumption::Pitch, "10"},
              {TAssumption::Wires, "1"},
              {TAssumption::RunOff, "0"},
              {TAssumption::Density, "8,9"}});
    p = PlanProcess(shaft, a);
    EXPECT_EQ(p.pitch, 10);
    EXPECT_FALSE(p.defaultPitch);
    EXPECT_NEAR(p.wireRate, 12787.5 / 2, 0.1);
    EXPECT_EQ(p.travel, 200);
    EXPECT_EQ(p.density, 8.9);

    // Nothing to plan without a positive D, L, thickness or V1.
    for (const TModeInput& in : {Job(0, 200, 0.5, 3.18), Job(100, -1, 0.5, 3.18),
                                 Job(100, 200, 0, 3.18), Job(100, 200, 0.5, 0)}) {
        EXPECT_FALSE(PlanProcess(in, {}).possible);
        EXPECT_EQ(PlanNotice(PlanProcess(in, {}), Langs()[1], "."),
                  "No plan: D, L, Δ + a and V1 must be above 0");
    }
}

// Figures past what a double holds are no plan, and the plan says so; never a feasible plan.
TEST(ProcessPlan, FiguresPastADoubleAreNoPlan) {
    // A feed of 1e-300 m/min asks for infinitely many passes at the lowest surface speed: the
    // NaN of ⌈∞ − ∞⌉, passed over by std::max, once made a feasible plan at 1.3·10⁻³⁰⁵ m/min
    // against a window of 1000–1000 whose time cost was infinite.
    const TCheckAssumptions starved = With({{TAssumption::SurfaceSpeed, "1000:1000"},
                                            {TAssumption::Pitch, "1000"},
                                            {TAssumption::Allowance, "10"},
                                            {TAssumption::WireDiameter, "0,5"},
                                            {TAssumption::Wires, "1"},
                                            {TAssumption::Efficiency, "1"},
                                            {TAssumption::HourlyCost, "100000"}});
    const TCheckAssumptions priced = With({{TAssumption::Price, "1000000000000"}});
    for (const auto& [in, a] : {std::pair{Job(100, 200, 0.5, 1e-300), starved},
                                std::pair{Job(100, 1e300, 0.5, 3.18), priced},
                                std::pair{Job(1e300, 1e300, 0.5, 3.18), TCheckAssumptions{}}}) {
        const TProcessPlan p = PlanProcess(in, a);
        EXPECT_FALSE(p.possible);
        EXPECT_TRUE(p.overflowed);
        EXPECT_FALSE(p.feasible);
        EXPECT_EQ(PlanNotice(p, Langs()[1], "."),
                  "No plan: its figures go beyond the range of the program's numbers");
        EXPECT_EQ(PlanNotice(p, Langs()[0], ","),
                  "Плана нет: его величины выходят за пределы чисел программы");
        EXPECT_TRUE(PlanRows(p, Langs()[1], ".").empty());
        EXPECT_EQ(PlanColumnTexts(p, "."), std::vector<std::string>(7));
    }
    // Tiny but finite figures are a plan.
    EXPECT_TRUE(PlanProcess(Job(100, 200, 0.5, 1e-300), {}).possible);
}

// Rows round to four significant digits, so 12 787.5 is shown as 12790. Both languages and both
// separators are covered.
TEST(ProcessPlan, RowsInBothLanguages) {
    const TModeInput shaft = Job(100, 200, 0.5, 3.18);
    std::vector<std::string> values;
    for (const TPlanRow& row : PlanRows(PlanProcess(shaft, {}), Langs()[1], "."))
        values.push_back(row.key + ": " + row.value);
    // The list is compared as a whole, which fixes the order and the number of rows too; no cost
    // row appears without a price. The yield is below DE because the run-off is sprayed past the
    // part: 0.7·200/250·100.5/100 = 0.5628.
    EXPECT_EQ(values, (std::vector<std::string>{
                          "Wire rate Q_w = k·π·d_w²/4·V1: 12790 mm³/min, 6.023 kg/h",
                          "Deposit rate Q_c = Q_w·DE: 8951 mm³/min (DE 70 %)",
                          "Thickness with allowance T = Δ + a: 0.5 mm",
                          "Passes N: 11",
                          "Surface speed v = Q_c·N / (p·T): 15.75 mpm (window 15–60 mpm)",
                          "Rotation speed n = v / (π·D): 50.15 rpm",
                          "Thickness per pass t = Q_c / (v·p): 0.04545 mm (limit 0.15 mm)",
                          "Traverse per revolution p: 12.5 mm/rev (band / 4)",
                          "Traverse speed v_t = p·n: 626.8 mm/min",
                          "Spraying time N·(L + 2e) / v_t: 4.387 min (L + 2e = 250 mm)",
                          "Wire used: 0.4404 kg",
                          "Coating on the part: 0.2478 kg, yield 56.28 %",
                      }));

    const TCheckAssumptions fast = With({{TAssumption::Band, "10"},
                                         {TAssumption::WireDiameter, "2,5"},
                                         {TAssumption::Price, "450"}});
    const TProcessPlan tooFast = PlanProcess(Job(100, 200, 0.5, 6.5), fast);
    // The notice names the speed the passes would need, 142.9, while the plan itself holds the
    // capped 60.
    EXPECT_EQ(PlanNotice(tooFast, Langs()[0], ","),
              "Невыполнимо в окне окружной скорости: нужно 142,9 м/мин, выше 60 м/мин; при 60 "
              "м/мин проход кладет 0,2978 мм. Вернут план: меньшая подача проволоки, более "
              "тонкая проволока, одна проволока, больший шаг за оборот или выше верх окна "
              "скорости");
    const auto rows = PlanRows(tooFast, Langs()[0], ",");
    // Rows are picked by position: 6 is the thickness per pass, 5 the rotation speed. Just the row
    // that breaks its limit carries the warning.
    EXPECT_EQ(rows[6].value, "0,2978 мм (предел 0,15 мм)");
    EXPECT_TRUE(rows[6].warning);
    EXPECT_FALSE(rows[5].warning);
    // Taken from the unrounded wire mass: the rounded 0.5246 kg times 450 would give 236.07.
    EXPECT_EQ(rows.back().key + ": " + rows.back().value, "Стоимость проволоки: 236,06");
    EXPECT_EQ(PlanNotice(PlanProcess(shaft, {}), Langs()[1], "."), "");

    const TProcessPlan none = PlanProcess(Job(100, 200, 0, 3.18), {});
    EXPECT_TRUE(PlanRows(none, Langs()[1], ".").empty());
    EXPECT_EQ(PlanNotice(none, Langs()[1], "."), "No plan: D, L, Δ + a and V1 must be above 0");
    // An impossible plan still gives seven texts, all empty, as many as a possible one, so columns
    // stay in step.
    EXPECT_EQ(PlanColumnTexts(PlanProcess(Job(100, 200, 0, 3.18), {}), "."),
              std::vector<std::string>(7));
    // Columns carry more digits than the rows: 50,147328 here against 50.15 there.
    EXPECT_EQ(PlanColumnTexts(PlanProcess(shaft, {}), ","),
              (std::vector<std::string>{"11", "50,147328", "15,7542477241958", "626,8416",
                                        "4,38707322551662", "0,440383970190712", "1"}));
}

// Covers the edges of each rule: a window may have equal ends but not reversed ones, the number of
// wires must be whole and at most 4, and blank is accepted for the optional pitch and hourly cost.
TEST(ProcessPlan, AssumptionsReadLikeFields) {
    struct Case {
        TAssumption which;
        const char* text;
        bool ok;
    } cases[] = {
        {TAssumption::SurfaceSpeed, "15,5:60", true},
        {TAssumption::SurfaceSpeed, "20:20", true},
        {TAssumption::SurfaceSpeed, "60:15", false},
        {TAssumption::SurfaceSpeed, "15", false},
        {TAssumption::SurfaceSpeed, "0:60", false},
        {TAssumption::SurfaceSpeed, ":", false},
        {TAssumption::Wires, "1", true},
        {TAssumption::Wires, "2,5", false},
        {TAssumption::Wires, "5", false},
        {TAssumption::WireDiameter, "0,4", false},
        {TAssumption::Pitch, "", true},
        {TAssumption::Pitch, "0", false},
        {TAssumption::RunOff, "0", true},
        {TAssumption::Allowance, "-0.1", false},
        {TAssumption::HourlyCost, " ", true},
        {TAssumption::HourlyCost, "x", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TCheckAssumptions a;
        // The default pitch is empty, so a value is set first; otherwise a refused "0" that
        // cleared the pitch would go unnoticed.
        a.pitch = 3;
        EXPECT_EQ(ReadAssumption(a, k.which, k.text, "."), k.ok);
        if (!k.ok) {
            // Nothing read from a bad text.
            TCheckAssumptions before;
            before.pitch = 3;
            // Comparing the field's text catches a half-read range as well: had "60:15" been
            // stored, the text would no longer be the default window.
            EXPECT_EQ(AssumptionText(a, k.which, "."), AssumptionText(before, k.which, "."));
        }
    }
    TCheckAssumptions a;
    ASSERT_TRUE(ReadAssumption(a, TAssumption::SurfaceSpeed, "15,5:60", "."));
    EXPECT_EQ(a.surfaceSpeedMin, 15.5);
    // Read with a point as separator and written with a comma: the text follows the separator
    // asked for, not the one typed.
    EXPECT_EQ(AssumptionText(a, TAssumption::SurfaceSpeed, ","), "15,5:60");
    EXPECT_EQ(AssumptionText(a, TAssumption::Pitch, ","), "");

    // The message joins the field's label with its allowed range, and adds "or empty" where a
    // blank is accepted, as for the pitch below.
    EXPECT_EQ(AssumptionError(TAssumption::SurfaceSpeed, Langs()[1], "."),
              "Surface speed, min:max, mpm: expects MIN:MAX, numbers from 1 to 1000, MIN not "
              "above MAX");
    EXPECT_EQ(AssumptionError(TAssumption::Wires, Langs()[0], ","),
              "Число проволок k: нужно целое число от 1 до 4");
    EXPECT_EQ(AssumptionError(TAssumption::Pitch, Langs()[1], "."),
              "Traverse per revolution p, mm/rev: expects a number from 0.1 to 1000 or empty");
}
