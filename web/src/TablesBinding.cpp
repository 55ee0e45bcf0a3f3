// SPDX-License-Identifier: GPL-3.0-or-later
// The language and material tables, which the build writes out for the page.

#include <emscripten/bind.h>

#include "PageValues.h"
#include "solver/NumberText.h"

namespace quillmar::web {

namespace {

// The texts of one language, as the language table holds them.
val Texts(int langIndex) {
    const TLang& l = LangOf(langIndex);
    val out = val::object();
    // Each pair holds the key the page reads and a pointer into the language table, so no list is
    // copied here; l is a reference, and the pointers are used only within this call.
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"LabelCaptions", &l.LabelCaptions},
        {"Buttons", &l.Buttons},
        {"GroupCaptions", &l.GroupCaptions},
        {"Tabs", &l.Tabs},
        {"Reports", &l.Reports},
        {"Units", &l.Units},
        {"Errors", &l.Errors},
        {"Progress", &l.Progress},
        {"Series", &l.Series},
        {"SeriesFields", &l.SeriesFields},
        {"TableColumns", &l.TableColumns},
        {"PictureFilters", &l.PictureFilters},
        {"ModeCheck", &l.ModeCheck},
        {"CheckAssumptions", &l.CheckAssumptions},
        {"Plan", &l.Plan},
        {"SetFile", &l.SetFile},
        {"GraphValues", &l.GraphValues},
        {"Tips", &l.Tips},
        {"SeriesTips", &l.SeriesTips},
        {"Web", &l.Web},
    };
    for (const auto& [name, list] : lists)
        out.set(name, Strings(*list));
    // These three are single strings, not lists, so they can't go through the table above.
    out.set("Lang", l.Lang);
    out.set("Code", l.Code);
    out.set("CsvFilter", l.CsvFilter);
    return out;
}

val MaterialList(std::string sep) {
    // The velocity goes out as text already written with the page's separator, while the name is
    // passed as the table has it. Solve and Series take their materials from the same Materials()
    // table.
    return ArrayOf(Materials(), [&sep](const TMaterials& m) {
        return Object({{"name", val(m.Name)}, {"velocity", val(Fmt(m.Velocity, sep))}});
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(TablesBinding) {
    // The page calls by the quoted name, so the C++ function can be renamed freely but the string
    // can't.
    emscripten::function("texts", &Texts);
    emscripten::function("materials", &MaterialList);
}

} // namespace quillmar::web
