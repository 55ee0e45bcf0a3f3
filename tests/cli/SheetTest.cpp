// SPDX-License-Identifier: GPL-3.0-or-later
// quillmar-cli --sheet: the process sheet of the runs made, written beside the log.

#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "CliRun.h"

namespace {

// A run of the command line with --sheet into a folder of the test's own, gone with it: CTest
// runs the cases as processes at once.
struct TSheetRun {
    fs::path dir = fs::temp_directory_path() / ("quillmar-sheet-" + std::to_string(getpid()));
    fs::path sheet = dir / "sheet.html";
    CliResult result;

    explicit TSheetRun(const std::string& args, const fs::path& sheetAt = {}) {
        fs::create_directories(dir);
        result = RunCli(args + " --sheet '" + (sheetAt.empty() ? sheet : sheetAt).string() + "'");
    }
    ~TSheetRun() { fs::remove_all(dir); }
};

// The optimum's figure the log names after label, as the log rounds it.
std::string Optimum(const std::string& log, const std::string& label, const std::string& unit) {
    const auto at = log.find("Оптимальные значения");
    if (at == std::string::npos)
        return "<none>";
    const std::string best = log.substr(at);
    std::smatch found;
    if (!std::regex_search(best, found, std::regex(label + " = ([0-9.]+) ?" + unit)))
        return "<none>";
    return found[1];
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

// One run's sheet holds its job and the model's mode, figure for figure as its log gives them,
// in the cells of the sheet's tables; the log on the standard output is the run's as ever.
TEST(CliSheet, HoldsTheRunsFigures) {
    const TSheetRun run(StartUpRun);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::string sheet = ReadAll(run.sheet);
    EXPECT_EQ(Count(sheet, "Технологическая карта</h1>"), 1u);
    EXPECT_NE(sheet.find("<b>Расчет №1</b> &#183; Группа: \u2068Добавленные\u2069"),
              std::string::npos);
    for (const std::string& figure :
         {std::string("100"), std::string("200"), std::string("ПП-Нп-14ст"),
          Optimum(run.result.out, "Высота h", "мм"), Optimum(run.result.out, "Угол α", "°"),
          Optimum(run.result.out, "Время t", "мин"), Optimum(run.result.out, "Толщина Δ", "мм")})
        EXPECT_NE(sheet.find("<td>" + figure + "</td>"), std::string::npos) << figure;
}

// A sweep's runs, a page each, in the group named by what it varied.
TEST(CliSheet, ASweepHasAPageForEachRunInItsGroup) {
    const TSheetRun run(StartUpRun + "--sweep rpm=80:100:10");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::string sheet = ReadAll(run.sheet);
    EXPECT_EQ(Count(sheet, "page-break-before: always"), 2u);
    for (const char* page : {"Расчет №1", "Расчет №2", "Расчет №3"})
        EXPECT_NE(
            sheet.find(std::string("<b>") + page + "</b> &#183; Группа: \u2068n 80…100 / 10\u2069"),
            std::string::npos)
            << page;
}

TEST(CliSheet, AFileThatCannotBeWrittenIsNamed) {
    const fs::path nowhere = fs::temp_directory_path() / "quillmar-sheet-no-such-folder/s.html";
    const TSheetRun run(StartUpRun, nowhere);
    EXPECT_EQ(run.result.status, 73);
    EXPECT_NE(run.result.err.find("cannot write " + nowhere.string()), std::string::npos)
        << run.result.err;
}
