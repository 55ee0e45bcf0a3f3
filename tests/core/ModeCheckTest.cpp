// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "Fixtures.h"
#include "solver/ModeCheck.h"
#include "solver/ModeCheckText.h"
#include "solver/NumberText.h"
#include "tables/Ulangs.h"
#include "tables/WireDensity.h"

using namespace quillmar;

namespace {

// The table is filled on the first call and kept for the whole run, so every test reads the same
// one by reference. Index 0 gives the Russian texts and index 1 the English.
const std::vector<TLang>& Langs() {
    static const auto langs = FillLangs();
    return langs;
}

// Goes through CheckRowValue rather than the bare value field, so a row outside its range is
// compared together with its remark, as in "… — вне диапазона: …".
std::vector<std::string> Values(const std::vector<TCheckRow>& rows, const TLang& lang) {
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(CheckRowValue(row, lang));
    return out;
}

// A mode given by hand: only what the check reads.
TModeBest Mode(double alpha, double h, double delta, double V3 = 0.4, double t = 0.5) {
    // The error of 1 lies within the 2 % limit, so CheckMode takes the mode as accepted and goes
    // on to its figures. V2 keeps its default.
    TModeBest best;
    best.pogreshnost = 1;
    best.alpha = alpha;
    best.h = h;
    best.delta = delta;
    best.V3 = V3;
    best.t = t;
    return best;
}

} // namespace

// D 100, L 200, d 5, n 100, Δ 0.5 on row 0, worked by hand: v = π·0.1 m·100 rpm = 31.4 m/min;
// l = 5 + 2·78.5·tan 84° = 1499 mm; p = 0.398 m/min / 100 rpm = 3.98 mm; N = ⌈0.4999 / 0.15⌉ = 4;
// deviation |0.49993 − 0.5| / 0.5 = 0.0144 %; coating π·0.2·0.0005·0.1005 m³ = 31.6 cm³ =
// 0.248 kg at 7.85 g/cm³, wire 0.354 kg at 70 %, time 0.503 / 0.7 = 0.719 min.
TEST(ModeCheck, TheExampleWorkedByHand) {
    const TModeInput in = StartUpInput();
    const TModeBest best = SearchMode(in);
    // These stop the test at once: each figure below is worked for this very mode and means
    // nothing for another.
    ASSERT_EQ(best.alpha, 84);
    ASSERT_EQ(best.h, 78.5);
    const TModeCheck c = CheckMode(in, best, {});
    EXPECT_NEAR(c.surfaceSpeed, 31.4159, 1e-4);
    EXPECT_NEAR(c.spotWidth, 5 + 157 * std::tan(84 * M_PI / 180), 1e-9);
    // V3 is in m/min and the shaft turns at 100 rpm, so the pitch in mm is V3 · 1000 / 100.
    EXPECT_NEAR(c.pitch, best.V3 * 10, 1e-12);
    EXPECT_EQ(c.passes, 4);
    EXPECT_NEAR(c.passVelocity, 4 * best.V3, 1e-12);
    EXPECT_NEAR(c.wire, 0.354, 0.001);
    // The default efficiency of 70 % lengthens the time just as it raises the wire: both are
    // divided by 0.7.
    EXPECT_NEAR(c.time, best.t / 0.7, 1e-12);
    EXPECT_FALSE(c.cost);
    EXPECT_TRUE(c.spotOverLength && c.spotOverBand && c.severalPasses);
    EXPECT_FALSE(c.deviationHigh || c.zeroThickness);

    // Nine rows and no cost row, since the default assumptions carry no price.
    EXPECT_EQ(Values(CheckRows(c, Langs()[0], ","), Langs()[0]),
              (std::vector<std::string>{
                  "31,4 м/мин",
                  "1500 мм (L = 200 мм, полоса 50 мм) — вне диапазона: пятно шире детали, "
                  "шире типичной полосы",
                  "3,98 мм/об, p / l = 0,00265",
                  "0,4999 мм (предел 0,15 мм) — вне диапазона: за проход толще предела",
                  "4, подача N · V3 = 1,59 м/мин",
                  "0,0144 %",
                  "31,6 см³, 0,248 кг (плотность 7,85 г/см³)",
                  "0,354 кг (КО 70 %)",
                  "0,719 мин",
              }));
    const auto english = CheckRows(c, Langs()[1], ".");
    EXPECT_EQ(english[0].key, "Surface speed v = π·D·n");
    EXPECT_EQ(english[0].value, "31.4 mpm");
    EXPECT_EQ(english[1].outOfRange, "spot wider than the workpiece, wider than the typical band");
    EXPECT_EQ(english[0].outOfRange, "");

    // Columns hold the bare figure without its unit and unrounded, where the row above shows 31.4.
    const auto columns = CheckColumnTexts(c, ".");
    EXPECT_EQ(columns[0], "31.4159265358979");
    EXPECT_EQ(columns[3], "4");
}

// Δ 0.02: the model's "optimum" is α 90° with a thickness that shows as 0 and an error of 1 %.
TEST(ModeCheck, TheDegenerateOptimumIsFlagged) {
    TModeInput in = StartUpInput();
    in.delta = 0.02;
    const TModeBest best = SearchMode(in);
    ASSERT_EQ(best.alpha, 90);
    // The thickness is compared after rounding to four decimals: the tangent of 90° in a double is
    // huge but finite, so the spot is finite too.
    ASSERT_EQ(Round4(best.delta), 0);
    const TModeCheck c = CheckMode(in, best, {});
    // The mode passes the search's limit with its error of 1, yet the check's deviation is
    // relative to the required thickness: |0 − 0.02| / 0.02 = 100 %. That is why an accepted mode
    // can still be flagged.
    EXPECT_TRUE(c.accepted);
    EXPECT_TRUE(c.zeroThickness && c.deviationHigh && c.spotOverBand && c.spotOverLength);
    EXPECT_NEAR(*c.deviation, 100, 1e-6);
    EXPECT_FALSE(c.severalPasses);
    const auto warnings = SummaryWarnings(c, Langs()[1]);
    // Warnings are found by position, and an empty text means there is nothing to say there.
    // Positions 2 and 3 share the spot's warning.
    EXPECT_EQ(warnings[4], "Mode check: computed thickness 0 mm");
    EXPECT_EQ(warnings[5], "Mode check: deviation above 2 %");
    EXPECT_EQ(warnings[2],
              "Mode check: spot wider than the workpiece; wider than the typical band");
    EXPECT_EQ(warnings[2], warnings[3]);
    EXPECT_EQ(warnings[1], "");
}

TEST(ModeCheck, NothingAcceptedSaysSoInOneLine) {
    TModeInput in = StartUpInput();
    // The walk starts at hTo and goes on only while h is at least hFrom. With 75 below 150 it
    // tries no distance, so the best mode keeps its initial error and is not accepted.
    in.hFrom = 150;
    in.hTo = 75;
    const TModeCheck c = CheckMode(in, SearchMode(in), {});
    EXPECT_FALSE(c.accepted);
    const auto rows = CheckRows(c, Langs()[1], ".");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key,
              "No mode came within 2 % in these ranges: widen the distance or angle range");
    // The message is both the key and the remark of its row, so CheckRowValue gives an empty text
    // rather than the message twice.
    EXPECT_EQ(rows[0].outOfRange, rows[0].key);
    EXPECT_EQ(CheckRowValue(rows[0], Langs()[1]), "");
    const auto warnings = SummaryWarnings(c, Langs()[0]);
    EXPECT_NE(warnings[5].find("Ни один режим"), std::string::npos);
    EXPECT_EQ(warnings[0], "");
    // Without a check there are still seven columns, all empty, so their number stays the same.
    EXPECT_EQ(CheckColumnTexts(c, "."), std::vector<std::string>(7));
}

// A mode whose figures go past what a double holds is no check, and says so; never a row of
// INF or a NaN taken for a figure.
TEST(ModeCheck, FiguresPastADoubleAreNoCheck) {
    TModeInput in = StartUpInput();
    TCheckAssumptions price;
    price.price = 1e12;
    TModeInput longest = in;
    longest.L = 1e306; // m: past a double in mm
    TModeInput costly = in;
    costly.L = 1e300; // m: a finite wire of 1e300 kg costs more than a double holds
    for (const auto& [input, a] :
         {std::pair{longest, TCheckAssumptions{}}, std::pair{costly, price}}) {
        const TModeCheck c = CheckMode(input, Mode(84, 78.5, 0.5), a);
        // The mode itself is within the limit; overflowed tells this case from a search that
        // accepted nothing.
        EXPECT_FALSE(c.accepted);
        EXPECT_TRUE(c.overflowed);
        const auto rows = CheckRows(c, Langs()[1], ".");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].key,
                  "No check: its figures go beyond the range of the program's numbers");
        EXPECT_EQ(CheckRows(c, Langs()[0], ",")[0].key,
                  "Проверки нет: ее величины выходят за пределы чисел программы");
        EXPECT_EQ(CheckColumnTexts(c, "."), std::vector<std::string>(7));
    }
    // The same price on the start-up shaft gives about 0.354 · 1e12, well within a double: the
    // result decides, not a large input.
    EXPECT_FALSE(CheckMode(in, Mode(84, 78.5, 0.5), price).overflowed);
}

// Each flag just at its threshold and just past it.
TEST(ModeCheck, FlagsAtTheirThresholds) {
    TModeInput in = StartUpInput(); // d 5 mm: at α 0 the spot is the nozzle, 5 mm
    // L is in metres, the band and both thicknesses in millimetres. A flag is raised past its
    // limit, not at it: 0.3 / 0.15 is two whole passes, 0.1501 / 0.15 already needs a second, and
    // 0.51 against 0.5 is just 2 %. The zero flag follows the shown value, so 0.00005 raises it
    // and 0.00006 does not.
    struct Case {
        const char* what;
        double L, band, delta, deltaCalc;
        bool overLength, overBand, several, deviation, zero;
        double passes;
    } cases[] = {
        {"all within", 0.005, 5, 0.15, 0.15, false, false, false, false, false, 1},
        {"spot past L and band", 0.0049, 4.9, 0.15, 0.15, true, true, false, false, false, 1},
        {"two whole passes", 0.2, 50, 0.3, 0.3, false, false, true, false, false, 2},
        {"just past one pass", 0.2, 50, 0.15, 0.1501, false, false, true, false, false, 2},
        {"deviation of 2 %", 0.2, 50, 0.5, 0.51, false, false, true, false, false, 4},
        {"deviation past 2 %", 0.2, 50, 0.5, 0.5101, false, false, true, true, false, 4},
        {"shows as 0 mm", 0.2, 50, 0.00005, 0.00005, false, false, false, false, true, 1},
        {"shows as 0.0001 mm", 0.2, 50, 0.00006, 0.00006, false, false, false, false, false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        in.L = k.L;
        in.delta = k.delta;
        // The pass limit stays at its default of 0.15 mm, on which the expected passes rest.
        TCheckAssumptions a;
        a.bandWidth = k.band;
        // At α 0 the tangent is 0, so the distance of 100 adds nothing and the spot is exactly 5.
        const TModeCheck c = CheckMode(in, Mode(0, 100, k.deltaCalc), a);
        EXPECT_EQ(c.spotWidth, 5);
        EXPECT_EQ(c.spotOverLength, k.overLength);
        EXPECT_EQ(c.spotOverBand, k.overBand);
        EXPECT_EQ(c.severalPasses, k.several);
        EXPECT_EQ(c.passes, k.passes);
        EXPECT_EQ(c.deviationHigh, k.deviation);
        EXPECT_EQ(c.zeroThickness, k.zero);
    }
}

// Coating, wire, time and cost in their units; the density from the wire, a typed velocity or
// the user.
TEST(ModeCheck, CoatingWireTimeAndCost) {
    TModeInput in = StartUpInput(); // D 100, L 200
    TCheckAssumptions a;
    a.efficiency = 50;
    a.price = 10;
    const TModeCheck c = CheckMode(in, Mode(0, 100, 0.5, 0.4, 0.5), a);
    // A sleeve 20 cm long between radii 5 and 5.05 cm, about 31.6 cm³. At 7.85 g/cm³ that is 0.248
    // kg, and at 50 % efficiency 0.496 kg of wire, which costs 4.96 at a price of 10.
    const double volume = M_PI * 20 * (5.05 * 5.05 - 5 * 5); // cm
    EXPECT_NEAR(c.volume, volume, 1e-9);
    EXPECT_NEAR(c.mass, volume * 7.85 / 1000, 1e-12);
    EXPECT_NEAR(c.wire, c.mass * 2, 1e-12);
    EXPECT_NEAR(c.time, 1, 1e-12);
    EXPECT_NEAR(*c.cost, c.wire * 10, 1e-12);
    // With a price set, the cost becomes the last row, written without a currency.
    EXPECT_EQ(CheckRows(c, Langs()[1], ".").back().value, "4.96");

    // Index −1 stands for a typed velocity, which has no wire row to take a density from.
    in.MaterialIndex = -1;
    EXPECT_EQ(CheckMode(in, Mode(0, 100, 0.5), {}).density, TypedWireDensity);
    in.MaterialIndex = 5;
    EXPECT_EQ(CheckMode(in, Mode(0, 100, 0.5), {}).density, 7.7);
    // A density given by the user goes before that of the wire, here 7.7 for row 5.
    a.density = 8.9;
    EXPECT_EQ(CheckMode(in, Mode(0, 100, 0.5), a).density, 8.9);
    // A relative deviation would divide by zero here; the row keeps its place and shows a dash.
    in.delta = 0; // no deviation to speak of
    EXPECT_EQ(CheckRows(CheckMode(in, Mode(0, 100, 0.5), a), Langs()[1], ".")[5].value, "—");
}

TEST(ModeCheck, AssumptionsReadLikeFields) {
    struct Case {
        TAssumption which;
        const char* text;
        bool ok;
    } cases[] = {
        {TAssumption::Band, "45,5", true},      {TAssumption::Band, "0", false},
        {TAssumption::Band, "", false},         {TAssumption::PassLimit, "0.1", true},
        {TAssumption::Efficiency, "100", true}, {TAssumption::Efficiency, "100,5", false},
        {TAssumption::Efficiency, "7O", false}, {TAssumption::Density, "7.85", true},
        {TAssumption::Density, "30", false},    {TAssumption::Price, "-1", false},
        {TAssumption::Price, "12,5", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TCheckAssumptions a;
        // Set beforehand so that a refused price which cleared or replaced the old one would be
        // noticed.
        a.price = 3;
        const TCheckAssumptions before = a;
        // Either decimal mark is read whatever separator is passed, and a text is taken whole or
        // not at all: "7O" ends in a letter and is refused. A refused text must leave the
        // assumptions as they were.
        EXPECT_EQ(ReadAssumption(a, k.which, k.text, "."), k.ok);
        if (!k.ok) {
            EXPECT_EQ(a.bandWidth, before.bandWidth);
            EXPECT_EQ(a.efficiency, before.efficiency);
            EXPECT_EQ(a.density, before.density);
            EXPECT_EQ(a.price, before.price);
        }
    }
    TCheckAssumptions a;
    ASSERT_TRUE(ReadAssumption(a, TAssumption::Band, "45,5", "."));
    EXPECT_EQ(a.bandWidth, 45.5);
    // Density and price are optional: an empty or blank text clears them and counts as read, while
    // an empty band is refused. Both are set first so that the clearing shows.
    a.density = 8;
    a.price = 2;
    EXPECT_TRUE(ReadAssumption(a, TAssumption::Density, " ", ","));
    EXPECT_TRUE(ReadAssumption(a, TAssumption::Price, "", ","));
    EXPECT_FALSE(a.density || a.price);

    EXPECT_EQ(AssumptionError(TAssumption::Efficiency, Langs()[1], "."),
              "Deposition efficiency DE, %: expects a number from 1 to 100");
    // The bounds in the message are written with the separator passed in, hence "0,001".
    EXPECT_EQ(AssumptionError(TAssumption::PassLimit, Langs()[0], ","),
              "Толщина за проход, не более, мм: нужно число от 0,001 до 10");
}

TEST(ModeCheck, RoundsToSignificantDigits) {
    // Among the cases are 0, which has no leading digit to count from, 999.6, whose carry reaches
    // a new decade, and a negative value, which keeps its sign.
    const std::pair<double, double> cases[] = {
        {31.41592653589793, 31.4}, {1498.83, 1500}, {0.0026555, 0.00266},
        {-2.345, -2.35},           {0, 0},          {1.6331239353195368e16, 1.63e16},
        {0.7185714, 0.719},        {999.6, 1000},
    };
    // Compared as texts, so a last-bit difference between the rounded value and the literal does
    // not matter.
    for (const auto& [x, rounded] : cases)
        EXPECT_EQ(Fmt(RoundSignificant(x, 3), "."), Fmt(rounded, ".")) << x;
}
