#include <csv.h>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "results/CsvTable.h"

using namespace quillmar;

namespace {

const std::vector<TLang> Langs = FillLangs();

using Rows = std::vector<std::vector<std::string>>;

// Reads the table back with an RFC 4180 reader, after its byte-order mark.
Rows ParseCsv(const std::string& bytes, char delimiter) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(bytes.substr(0, 3), bom);
    Rows rows(1);
    csv_parser parser{};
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
    const TModeBest best{1.436942,   78,        149.5, 0.5287388, 10.0 / 60 * 0.1 / 2,
                         0.41234567, 0.48501234};
    TModeInput typed = StartUpInput();
    typed.MaterialIndex = -1;
    typed.MaterialName = "4,6";
    typed.V1 = 4.6;
    typed.n = 120.0 / 60;
    typed.delta = 0.25;
    TSolveRun first, second;
    first.input = StartUpInput();
    first.best = best;
    second.input = typed;
    return {MakeTake(first, 0, {}), MakeTake(second, 0, {})};
}

} // namespace

TEST(CsvTable, RussianWithCommaSeparator) {
    EXPECT_EQ(CsvTableBytes(TwoRuns(), Langs[0], ","),
              "\xEF\xBB\xBF"
              "№;Материал проволоки;V1, м/мин;D, мм;L, мм;d, мм;n, об/мин;"
              "Требуемая толщина Δ, мм;h, мм;α, °;Расчетная толщина Δ, мм;Погрешность, %;"
              "V2, м/мин;V3, м/мин;t, мин\r\n"
              "1;ПП-Нп-14ст;3,18;100;200;5;100;0,5;149,5;78;0,5287388;1,436942;0,00833333333333333;"
              "0,41234567;0,48501234\r\n"
              "2;;4,6;100;200;5;120;0,25;0;0;0;100;0;0;0\r\n");
}

TEST(CsvTable, ReadsBackInBothLanguagesAndSeparators) {
    for (std::size_t lang = 0; lang < Langs.size(); ++lang)
        for (const auto& [sep, delimiter] : {std::pair{",", ';'}, {".", ','}}) {
            SCOPED_TRACE(Langs[lang].Lang + " " + sep);
            const Rows rows = ParseCsv(CsvTableBytes(TwoRuns(), Langs[lang], sep), delimiter);
            ASSERT_EQ(rows.size(), 3u);
            EXPECT_EQ(rows[0], Langs[lang].TableColumns);
            const std::string point = sep;
            EXPECT_EQ(rows[1],
                      (std::vector<std::string>{
                          "1", "ПП-Нп-14ст", "3" + point + "18", "100", "200", "5", "100",
                          "0" + point + "5", "149" + point + "5", "78", "0" + point + "5287388",
                          "1" + point + "436942", "0" + point + "00833333333333333",
                          "0" + point + "41234567", "0" + point + "48501234"}));
            EXPECT_EQ(rows[2][1], "");
            EXPECT_EQ(rows[2][2], "4" + point + "6");
        }
}

TEST(CsvTable, QuotesWhatHoldsTheDelimiterAQuoteOrABreak) {
    TTakes odd = TwoRuns()[0];
    odd.MaterialName = "a;b \"c\",\r\nd";
    const std::string bytes = CsvTableBytes({odd}, Langs[1], ",");
    EXPECT_NE(bytes.find("\r\n1;\"a;b \"\"c\"\",\r\nd\";3,18;"), std::string::npos);
    EXPECT_EQ(ParseCsv(bytes, ';')[1][1], odd.MaterialName);
    // With "." the header's commas are the delimiter: those fields are quoted.
    EXPECT_EQ(CsvTableBytes({}, Langs[1], ".").substr(3, 27), "№,Wire Material,\"V1, mpm\"");
}

TEST(CsvTable, EmptySetHoldsTheHeaderOnly) {
    EXPECT_EQ(ParseCsv(CsvTableBytes({}, Langs[0], ","), ';'), Rows{Langs[0].TableColumns});
}
