// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "tables/FileErrorText.h"
#include "tables/TextPattern.h"
#include "tables/UMaterials.h"
#include "tables/Ulangs.h"

using namespace quillmar;

TEST(Langs, BothLanguagesHaveEveryList) {
    const auto langs = FillLangs();
    ASSERT_EQ(langs.size(), 2u);
    for (const TLang& l : langs) {
        EXPECT_EQ(l.LabelCaptions.size(), 10u);
        EXPECT_EQ(l.Buttons.size(), 8u);
        EXPECT_EQ(l.GroupCaptions.size(), 2u);
        EXPECT_EQ(l.Tabs.size(), 2u);
        EXPECT_EQ(l.Reports.size(), 19u);
        EXPECT_EQ(l.Units.size(), 7u);
        EXPECT_EQ(l.Errors.size(), 2u);
        EXPECT_EQ(l.Progress.size(), 4u);
        EXPECT_EQ(l.PictureFilters.size(), 2u);
        EXPECT_EQ(l.LogMenu.size(), 2u);
        EXPECT_EQ(l.ModeCheck.size(), 31u);
        EXPECT_EQ(l.CheckUnits.size(), 4u);
        EXPECT_EQ(l.CheckAssumptions.size(), 12u);
        EXPECT_EQ(l.CheckColumns.size(), 7u);
        EXPECT_EQ(l.Plan.size(), 32u);
        EXPECT_EQ(l.PlanColumns.size(), 7u);
        EXPECT_EQ(l.SetFile.size(), 26u);
        EXPECT_EQ(l.GraphValues.size(), 9u);
        EXPECT_EQ(l.Tips.size(), 19u);
        EXPECT_EQ(l.SeriesTips.size(), 6u);
        EXPECT_EQ(l.Saving.size(), 3u);
        EXPECT_EQ(l.Web.size(), 12u);
        EXPECT_EQ(l.RunList.size(), 12u);
    }
    EXPECT_EQ(langs[0].Lang, "Русский");
    EXPECT_EQ(langs[1].Lang, "English");
    // Cyrillic "м", slash, Latin "c".
    EXPECT_EQ(langs[0].Units[TUnit::Mps], "\xD0\xBC/c");
}

// The set file, --lang and the platform's texts all go from a code to the language and back.
TEST(Langs, EachCodeNamesItsOwnLanguage) {
    const auto langs = FillLangs();
    ASSERT_EQ(langs.size(), LangCodes.size());
    for (std::size_t i = 0; i < langs.size(); ++i) {
        const int index = static_cast<int>(i);
        EXPECT_EQ(langs[i].Code, LangCode(index));
        EXPECT_EQ(LangIndexOf(langs[i].Code), index);
    }
    EXPECT_EQ(langs[0].Code, "ru");
    EXPECT_EQ(langs[1].Code, "en");
    EXPECT_EQ(LangIndexOf("RU"), std::nullopt);
    EXPECT_EQ(LangIndexOf(""), std::nullopt);
}

// Each list's names end where the list does: a text added to the table without its name, or
// a name without its text, shows here.
template <class TKey> std::size_t Named(TKey last) {
    // Holds for enumerations that count up from 0 without gaps. With 8 button texts, for example,
    // TButton::Close must have the value 7. A name added after the last one has to replace it in
    // the test below, or the new name goes unchecked.
    return static_cast<std::size_t>(last) + 1;
}

TEST(Langs, EveryListHasANameForEachText) {
    for (const TLang& l : FillLangs()) {
        EXPECT_EQ(l.LabelCaptions.size(), Named(TLabelCaption::Set));
        EXPECT_EQ(l.Buttons.size(), Named(TButton::Close));
        EXPECT_EQ(l.GroupCaptions.size(), Named(TGroupCaption::Angle));
        EXPECT_EQ(l.Tabs.size(), Named(TTab::Solving));
        EXPECT_EQ(l.Reports.size(), Named(TReport::GraphTitle));
        EXPECT_EQ(l.Units.size(), Named(TUnit::Mps));
        EXPECT_EQ(l.Errors.size(), Named(TError::General));
        EXPECT_EQ(l.Progress.size(), Named(TProgress::Cancel));
        EXPECT_EQ(l.Series.size(), Named(TSeriesText::ValuesDone));
        EXPECT_EQ(l.TableColumns.size(), Named(TTableColumn::Time));
        EXPECT_EQ(l.PictureFilters.size(), Named(TPictureFilter::Svg));
        EXPECT_EQ(l.LogMenu.size(), Named(TLogMenuItem::SelectAll));
        EXPECT_EQ(l.ModeCheck.size(), Named(TModeCheckText::ApplyToSetTip));
        EXPECT_EQ(l.CheckUnits.size(), Named(TCheckUnit::GramPerCubicCm));
        EXPECT_EQ(l.CheckAssumptions.size(), Named(TAssumption::HourlyCost));
        EXPECT_EQ(l.AssumptionTips.size(), Named(TAssumption::HourlyCost));
        EXPECT_EQ(l.CheckColumns.size(), Named(TCheckColumn::Time));
        EXPECT_EQ(l.Plan.size(), Named(TPlanText::Overflowed));
        EXPECT_EQ(l.PlanColumns.size(), Named(TPlanColumn::Feasible));
        EXPECT_EQ(l.SetFile.size(), Named(TSetFileText::SessionLine));
        EXPECT_EQ(l.GraphValues.size(), Named(TGraphValueText::Cost));
        EXPECT_EQ(l.Tips.size(), Named(TMainTip::Reset));
        EXPECT_EQ(l.SeriesTips.size(), Named(TSeriesTip::Close));
        EXPECT_EQ(l.Saving.size(), Named(TSavingText::Cancelled));
        EXPECT_EQ(l.Web.size(), Named(TWebText::EmptySet));
        EXPECT_EQ(l.RunGroups.size(), Named(TRunGroupText::Added));
        EXPECT_EQ(l.Sheet.size(), Named(TSheetText::Printing));
        EXPECT_EQ(l.RunList.size(), Named(TRunListText::AssumptionsUndoTooLate));
        EXPECT_EQ(l.WriteErrors.size(), Named(TWriteErrorText::Exists));
        EXPECT_EQ(l.Autosave.size(), Named(TAutosaveText::NoHome));
        EXPECT_EQ(l.Access.size(), Named(TAccessText::ChartEmpty));
        EXPECT_EQ(l.AccessKeys.size(), Named(TAccessKey::SeriesClose));
    }
}

// A write's common errors in the language asked for, the English ones in the system's words
// so that a message reads as before in English; any other error as the system tells it, and a
// text already told as it is.
TEST(Langs, FileErrorsInTheLanguageAsked) {
    const auto langs = FillLangs();
    EXPECT_EQ(FileErrorText({ENOSPC, {}}, langs[0]), "На устройстве не осталось места");
    EXPECT_EQ(FileErrorText({ENOTDIR, {}}, langs[0]), "Это не папка");
    for (const int number : {ENOSPC, EACCES, EPERM, EROFS, ENOTDIR, EISDIR, ENOENT, EDQUOT, EIO,
                             EFBIG, ENAMETOOLONG, ELOOP, EPIPE, EEXIST}) {
        EXPECT_EQ(FileErrorText({number, {}}, langs[1]), std::generic_category().message(number));
        EXPECT_NE(FileErrorText({number, {}}, langs[0]), FileErrorText({number, {}}, langs[1]));
    }
    EXPECT_EQ(FileErrorText({EXDEV, {}}, langs[0]), std::generic_category().message(EXDEV));
    EXPECT_EQ(FileErrorText({0, "не построено"}, langs[1]), "не построено");
}

TEST(Materials, EightRowsWithTheRepeatedName) {
    const auto m = FillMaterials();
    // ASSERT rather than EXPECT, because the indexing up to m[7] below would run past the end of a
    // shorter table.
    ASSERT_EQ(m.size(), 8u);
    EXPECT_EQ(m[0].Name, "ПП-Нп-14ст");
    EXPECT_DOUBLE_EQ(m[0].Velocity, 3.18);
    // Rows 3 and 4 share a name but differ in velocity, 2.1 against 3.18. A name therefore does
    // not identify a material; only the row does, and the repeated row must not be merged away.
    EXPECT_EQ(m[3].Name, m[4].Name);
    EXPECT_DOUBLE_EQ(m[3].Velocity, 2.1);
    EXPECT_DOUBLE_EQ(m[4].Velocity, 3.18);
    // Latin X and T around a Cyrillic Н.
    EXPECT_EQ(m[6].Name, "X18\xD0\x9D"
                         "10T");
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, \x9D10 would swallow the 1 and the 0 of "10T".
    EXPECT_EQ(m[7].Name, "X18\xD0\x9D"
                         "10T + CuAl8");
    EXPECT_DOUBLE_EQ(m[7].Velocity, 5.6);
}

// Each mark takes its value once, in one pass: a value holding a mark is not filled again,
// and a mark with no value stays.
TEST(Langs, PatternsFillEachMarkOnce) {
    EXPECT_EQ(FillPattern("%1 from %2, %3", {"a", "%1", "c"}), "a from %1, c");
    EXPECT_EQ(FillPattern("%2 before %1", {"x", "y"}), "y before x");
    EXPECT_EQ(FillPattern("%1%1 and %4 %", {"z"}), "zz and %4 %");
}
