// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "base/EnumNames.h"
#include "solver/Assumptions.h"
#include "solver/NumberText.h"

using namespace quillmar;

namespace {

const std::vector<TLang> Langs = FillLangs();

// The README's table whose header starts with `header`, each row's cells without their bars.
std::vector<std::vector<std::string>> ReadmeTable(const std::string& header) {
    std::ifstream file(QUILLMAR_README);
    std::vector<std::vector<std::string>> rows;
    bool inside = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind(header, 0) == 0) {
            inside = true;
            continue;
        }
        if (!inside || line.rfind("|---", 0) == 0)
            continue;
        if (line.empty() || line[0] != '|')
            break;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(cell.substr(1, cell.size() - 2));
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

// Each entry stands at its assumption's place, is known by its own key, file member and field
// alone, and reads and writes its own member: the defaults' texts, written with either
// separator, read over other values give the defaults back.
TEST(AssumptionTable, EachEntryIsItsOwnAndReadsItsDefaultBack) {
    std::set<std::string_view> keys, files, fields;
    const TCheckAssumptions defaults;
    TCheckAssumptions others{40, 0.1, 60, 8, 5, 2, 1, 3, 20, 30, 10, 0.2, 100};
    for (const char* sep : {".", ","}) {
        TCheckAssumptions read = others;
        for (const TAssumptionInfo& info : AssumptionTable()) {
            const std::string text = AssumptionText(defaults, info.which, sep);
            EXPECT_TRUE(ReadAssumption(read, info.which, text, sep)) << info.key << " " << text;
            EXPECT_NE(AssumptionText(others, info.which, sep), text) << info.key;
        }
        EXPECT_EQ(read, defaults);
    }
    for (const TAssumptionInfo& info : AssumptionTable()) {
        SCOPED_TRACE(std::string(info.key));
        EXPECT_EQ(&AssumptionInfo(info.which), &info);
        EXPECT_EQ(AssumptionByKey(info.key), &info);
        EXPECT_TRUE(keys.insert(info.key).second);
        EXPECT_TRUE(files.insert(info.fileName).second);
        EXPECT_TRUE(fields.insert(info.fieldName).second);
        for (const TLang& lang : Langs) {
            EXPECT_FALSE(lang.CheckAssumptions[info.which].empty());
            EXPECT_FALSE(lang.AssumptionTips[info.which].empty());
        }
        EXPECT_EQ(info.implied != nullptr, AssumptionMayBeEmpty(info.which));
        EXPECT_EQ(info.emptyMeans.empty(), !AssumptionMayBeEmpty(info.which));
    }
    EXPECT_EQ(AssumptionByKey("bandWidth"), nullptr);
    EXPECT_EQ(AssumptionCount, 12u);
}

// An empty text stands for the figure its entry names: the wire's density, a quarter of the
// band, or none at all.
TEST(AssumptionTable, AnEmptyTextStandsForItsImpliedFigure) {
    TCheckAssumptions a;
    a.bandWidth = 40;
    const auto implied = [&](TAssumption which, int material) {
        return AssumptionInfo(which).implied(a, material);
    };
    EXPECT_EQ(implied(TAssumption::Density, 5), 7.7);
    EXPECT_EQ(implied(TAssumption::Pitch, 0), 10);
    EXPECT_EQ(implied(TAssumption::Price, 0), std::nullopt);
    EXPECT_EQ(implied(TAssumption::HourlyCost, 0), std::nullopt);
    a.density = 8.9;
    a.pitch = 3;
    EXPECT_EQ(implied(TAssumption::Density, 5), 8.9);
    EXPECT_EQ(AssumedPitch(a), 3);
}

// The README's tables of the assumptions say what the table holds: each option with its
// default and range as the program writes them, and the set file's members in its order.
TEST(AssumptionTable, TheReadmeSaysWhatTheTableHolds) {
    const auto rows = ReadmeTable("| assumption | option | default | range |");
    ASSERT_EQ(rows.size(), AssumptionCount);
    for (const TAssumptionInfo& info : AssumptionTable()) {
        SCOPED_TRACE(std::string(info.key));
        const std::string option = "`--" + std::string(info.key);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& cells) {
            return cells.size() >= 4 &&
                   (cells[1] == option + "`" ||
                    cells[1] == option + " " + std::string(info.valueName) + "`");
        });
        ASSERT_NE(row, rows.end());
        const std::string defaultText = AssumptionMayBeEmpty(info.which)
                                            ? "empty: " + std::string(info.emptyMeans)
                                            : AssumptionText(TCheckAssumptions{}, info.which, ".");
        EXPECT_EQ((*row)[2], defaultText);
        std::string range = Fmt(info.range.min, ".") + " to " + Fmt(info.range.max, ".");
        if (std::holds_alternative<TCountMember>(info.member))
            range = "whole, " + range;
        if (std::holds_alternative<TWindowMembers>(info.member))
            range += ", MIN not above MAX";
        EXPECT_EQ((*row)[3], range);
    }

    const auto setFile = ReadmeTable("| field | meaning |");
    const auto assumptions = std::find_if(setFile.begin(), setFile.end(), [](const auto& cells) {
        return cells.size() == 2 && cells[0] == "`assumptions`";
    });
    ASSERT_NE(assumptions, setFile.end());
    std::size_t at = 0;
    for (const TAssumptionInfo& info : AssumptionTable()) {
        std::vector<std::string> names{std::string(info.fileName)};
        if (std::holds_alternative<TWindowMembers>(info.member))
            names = {names[0] + "Min", names[0] + "Max"};
        for (const std::string& name : names) {
            at = (*assumptions)[1].find("`" + name + "`", at);
            EXPECT_NE(at, std::string::npos) << name << " missing or out of order";
        }
    }
}
