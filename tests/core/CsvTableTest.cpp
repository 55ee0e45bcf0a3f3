// SPDX-License-Identifier: GPL-3.0-or-later
#include <csv.h>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "results/CsvTable.h"
#include "results/TakeCheck.h"
#include "solver/ModeCheckText.h"
#include "solver/NumberText.h"
#include "solver/ProcessPlan.h"

using namespace quillmar;

namespace {

const std::vector<TLang> Langs = FillLangs();

using Rows = std::vector<std::vector<std::string>>;

// The order here must match the writer's: 15 table columns, then 7 for the check, then 7 for the
// plan. The tests below index by it, the check at 15 to 21 and the plan at 22 to 28.
std::vector<std::string> Header(const TLang& lang) {
    std::vector<std::string> header = lang.TableColumns;
    header.insert(header.end(), lang.CheckColumns.begin(), lang.CheckColumns.end());
    header.insert(header.end(), lang.PlanColumns.begin(), lang.PlanColumns.end());
    return header;
}

// Reads the table back with an RFC 4180 reader, after its byte-order mark.
Rows ParseCsv(const std::string& bytes, char delimiter) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(bytes.substr(0, 3), bom);
    // One empty row must stand ready, since a field goes into the last row. Each row's end opens
    // another, so after the final one an unused row is left, and it is dropped before returning.
    Rows rows(1);
    csv_parser parser{};
    // Strict mode turns a misplaced quote into an error, which shows as fewer bytes consumed than
    // given. The second flag makes the closing call fail when the text ends inside a quoted field.
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    csv_set_space_func(&parser, [](unsigned char) { return 0; }); // keep every space
    const auto onField = [](void* field, std::size_t size, void* data) {
        static_cast<Rows*>(data)->back().emplace_back(static_cast<const char*>(field), size);
    };
    const auto onRow = [](int, void* data) { static_cast<Rows*>(data)->emplace_back(); };
    const std::string body = bytes.substr(3);
    EXPECT_EQ(csv_parse(&parser, body.data(), body.size(), onField, onRow, &rows), body.size());
    EXPECT_EQ(csv_fini(&parser, onField, onRow, &rows), 0);
    csv_free(&parser);
    rows.pop_back();
    return rows;
}

// A run from the material table and one with a typed velocity, with numbers the log's summary
// rounds: V2 is the surface speed at 10 rpm.
std::vector<TTakes> TwoRuns() {
    // The values stand in the order error, α, h, Δ, V2, V3, t, while the table writes h, α, Δ and
    // then the error. V2 comes to 1/120, which has no finite decimal form and so shows the
    // rounding to 15 significant digits.
    const TModeBest best{1.436942,   78,        149.5, 0.5287388, 10.0 / 60 * 0.1 / 2,
                         0.41234567, 0.48501234};
    TModeInput typed = StartUpInput();
    // With no material index the table leaves the material cell empty. The typed text keeps its
    // comma, yet the V1 cell is written from the number.
    typed.MaterialIndex = -1;
    typed.MaterialName = "4,6";
    typed.V1 = 4.6;
    // Speeds are held in revolutions per second, so this reads 120 in the table.
    typed.n = 120.0 / 60;
    typed.delta = 0.25;
    // The second run's best is left at its defaults: the table shows zeros with an error of 100,
    // and its check columns stay empty.
    TSolveRun first, second;
    first.input = StartUpInput();
    first.best = best;
    second.input = typed;
    return {MakeTake(first, 0, {}), MakeTake(second, 0, {})};
}

} // namespace

// Compares whole bytes, so column order, digits, the CRLF after the last row and the default
// assumptions all count. In row 1, Δ of 0.5287388 against the required 0.5 gives a deviation of
// 5.74776 %, and V3 of 0.41234567 m/min at 100 rpm gives a pitch of 4.1234567 mm.
TEST(CsvTable, RussianWithCommaSeparator) {
    EXPECT_EQ(
        CsvTableBytes(TwoRuns(), Langs[0], ","),
        "\xEF\xBB\xBF"
        "№;Материал проволоки;V1, м/мин;D, мм;L, мм;d, мм;n, об/мин;"
        "Требуемая толщина Δ, мм;h, мм;α, °;Расчетная толщина Δ, мм;Погрешность, %;"
        "V2, м/мин;V3, м/мин;t, мин;v = π·D·n, м/мин;Ширина пятна l, мм;Шаг p, мм/об;"
        "Число проходов N;Отклонение толщины, %;Проволока, кг;Время t / КО, мин;N плана;"
        "n плана, об/мин;v плана, м/мин;v_t плана, мм/мин;Время плана, мин;Проволока плана, кг;"
        "План выполним\r\n"
        "1;ПП-Нп-14ст;3,18;100;200;5;100;0,5;149,5;78;0,5287388;1,436942;0,00833333333333333;"
        "0,41234567;0,48501234;31,4159265358979;1411,68440273406;4,1234567;4;5,74775999999999;"
        "0,374526800232013;0,692874771428571;11;50,147328;15,7542477241958;626,8416;"
        "4,38707322551662;0,440383970190712;1\r\n"
        "2;;4,6;100;200;5;120;0,25;0;0;0;100;0;0;0;;;;;;;;4;52,75648;16,5739369997257;659,456;"
        "1,51640139751553;0,220191985095356;1\r\n");
}

TEST(CsvTable, ReadsBackInBothLanguagesAndSeparators) {
    for (std::size_t lang = 0; lang < Langs.size(); ++lang)
        for (const auto& [sep, delimiter] : {std::pair{",", ';'}, {".", ','}}) {
            // A decimal comma goes with a semicolon as delimiter and a decimal point with a comma,
            // so numbers need no quotes in either form.
            SCOPED_TRACE(Langs[lang].Lang + " " + sep);
            const Rows rows = ParseCsv(CsvTableBytes(TwoRuns(), Langs[lang], sep), delimiter);
            ASSERT_EQ(rows.size(), 3u);
            EXPECT_EQ(rows[0], Header(Langs[lang]));
            const std::string point = sep;
            ASSERT_EQ(rows[1].size(), 29u);
            EXPECT_EQ(std::vector<std::string>(rows[1].begin(), rows[1].begin() + 15),
                      (std::vector<std::string>{
                          "1", "ПП-Нп-14ст", "3" + point + "18", "100", "200", "5", "100",
                          "0" + point + "5", "149" + point + "5", "78", "0" + point + "5287388",
                          "1" + point + "436942", "0" + point + "00833333333333333",
                          "0" + point + "41234567", "0" + point + "48501234"}));
            EXPECT_EQ(rows[2][1], "");
            // The cell follows the separator asked for, "4.6" with a point, although the name was
            // typed as "4,6".
            EXPECT_EQ(rows[2][2], "4" + point + "6");
        }
}

TEST(CsvTable, QuotesWhatHoldsTheDelimiterAQuoteOrABreak) {
    TTakes odd = TwoRuns()[0];
    odd.MaterialName = "a;b \"c\",\r\nd";
    const std::string bytes = CsvTableBytes({odd}, Langs[1], ",");
    EXPECT_NE(bytes.find("\r\n1;\"a;b \"\"c\"\",\r\nd\";3,18;"), std::string::npos);
    // Row 0 is the header. The line break inside the quotes must come back as part of the field
    // and not start a new row.
    EXPECT_EQ(ParseCsv(bytes, ';')[1][1], odd.MaterialName);
    // With "." the header's commas are the delimiter: those fields are quoted.
    EXPECT_EQ(CsvTableBytes({}, Langs[1], ".").substr(3, 27), "№,Wire Material,\"V1, mpm\"");
}

// The one rule of a field, the run list's copy with a tab for delimiter among its users; a user's
// text that would start a formula is kept as text.
TEST(CsvTable, FieldsAndTextsAsSpreadsheetsReadThem) {
    // Only the delimiter in use forces quotes: with a tab, "a;b" stays bare.
    const std::pair<std::string_view, std::string_view> fields[] = {
        {"вал 7", "вал 7"},
        {"a\tb", "\"a\tb\""},
        {"two\nlines", "\"two\nlines\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a;b", "a;b"},
        {"", ""},
    };
    for (const auto& [field, written] : fields) {
        std::string out;
        quillmar::AppendCsvField(out, field, '\t');
        EXPECT_EQ(out, written) << field;
    }
    // Only the first character decides, so "a=1" is unchanged, and a text already starting with an
    // apostrophe gets no second one.
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"+1", "'+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "'\r=1"},
        {"a=1", "a=1"},
        {"'quoted", "'quoted"},
        {"", ""},
    };
    for (const auto& [text, cell] : texts)
        EXPECT_EQ(quillmar::SpreadsheetText(text), cell) << text;
}

TEST(CsvTable, EmptySetHoldsTheHeaderOnly) {
    EXPECT_EQ(ParseCsv(CsvTableBytes({}, Langs[0], ","), ';'), Rows{Header(Langs[0])});
}

// The check's columns read back as the numbers of each entry's check under the assumptions
// given, density from each entry's wire unless one is given; a run that accepted nothing has
// them empty.
TEST(CsvTable, CheckColumnsParseBackAsTheEntriesChecks) {
    std::vector<TTakes> set = TwoRuns();
    TSolveRun bronze;
    bronze.input = StartUpInput();
    // The index is set in the input and in the texts alike, so that both name the same wire.
    bronze.input.MaterialIndex = bronze.texts.materialIndex = 5;
    bronze.best = SearchMode(bronze.input);
    set.push_back(MakeTake(bronze, 0, {}));
    // If both wires weighed the same, the pass without a given density could not show that each
    // entry uses its own.
    EXPECT_NE(TakeCheck(set[2]).wire, TakeCheck(set[0]).wire); // bronze against steel
    TCheckAssumptions a;
    a.efficiency = 65;
    for (const auto density : {std::optional<double>{}, std::optional<double>{8.9}}) {
        a.density = density;
        // Assumptions belong to each entry, so all must be set before the table is written.
        for (TTakes& take : set)
            take.Assumptions = a;
        const Rows rows = ParseCsv(CsvTableBytes(set, Langs[1], ","), ';');
        ASSERT_EQ(rows.size(), 4u);
        // Row k holds run k - 1, as the header is row 0. Run 2 has no mode, hence no deviation to
        // dereference, and is checked separately below.
        for (const std::size_t k : {1u, 3u}) {
            const TModeCheck c = TakeCheck(set[k - 1]);
            ASSERT_EQ(rows[k].size(), 29u);
            const double expected[] = {c.surfaceSpeed, c.spotWidth, c.pitch, c.passes,
                                       *c.deviation,   c.wire,      c.time};
            // Rounding to 15 significant digits shifts a value by at most 5e-15 of itself, which
            // the relative tolerance of 1e-14 covers.
            for (std::size_t i = 0; i < 7; ++i)
                EXPECT_NEAR(*ReadNumber(rows[k][15 + i], ","), expected[i],
                            std::abs(expected[i]) * 1e-14);
        }
        EXPECT_EQ(std::vector<std::string>(rows[2].begin() + 15, rows[2].begin() + 22),
                  std::vector<std::string>(7));
        // The plan needs no mode: every run has one, under the same assumptions.
        for (const std::size_t k : {1u, 2u, 3u}) {
            const TProcessPlan p = TakePlan(set[k - 1]);
            const double expected[] = {p.passes,        p.rpm,  p.surfaceSpeed,
                                       p.traverseSpeed, p.time, p.wire};
            for (std::size_t i = 0; i < 6; ++i)
                EXPECT_NEAR(*ReadNumber(rows[k][22 + i], ","), expected[i],
                            std::abs(expected[i]) * 1e-14);
            // The last column is a flag and not a measured number, so it is compared as text.
            EXPECT_EQ(rows[k][28], "1");
        }
    }
}
