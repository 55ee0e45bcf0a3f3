// SPDX-License-Identifier: GPL-3.0-or-later
// The graph window's picture of the set, for the page to draw.

#include <emscripten/bind.h>

#include "PageValues.h"
#include "results/DependencyGraph.h"
#include "results/GraphDescription.h"
#include "results/GraphValues.h"
#include "results/LineColours.h"

namespace quillmar::web {

namespace {

val Axis(const TGraphAxis& axis) {
    return Object({{"title", val(axis.title)},
                   {"min", val(axis.min)},
                   {"max", val(axis.max)},
                   {"ticks", ArrayOf(axis.ticks, [](const TGraphTick& tick) {
                        return Object({{"value", val(tick.value)}, {"text", val(tick.text)}});
                    })}});
}

// graph(item, value, langIndex, sep): the graph window's picture of the set: a line for each
// shown group with its colour ("#rrggbb", null for a lone line, which keeps the page's own),
// whether they need a legend, and the graph in words for a screen reader.
val Graph(int item, int value, int langIndex, std::string sep) {
    const TLang& lang = LangOf(langIndex);
    const TNumberSeparators separators{sep, sep == "," ? " " : ","};
    // The page hides no group.
    const TSetContents& set = Session().set.Contents();
    const TDependencyGraph graph = BuildDependencyGraph(
        set, std::vector<bool>(set.groups.size(), true), item, lang, separators, value);
    val out = val::object();
    out.set("title", graph.title);
    out.set("left", Axis(graph.left));
    out.set("bottom", Axis(graph.bottom));
    const val points = ArrayOf(graph.points, [&](const TGraphPoint& p) {
        return Object({{"x", val(p.x)},
                       {"y", val(p.y)},
                       {"number", val(p.number)},
                       {"mark", val(p.mark)},
                       {"text", val(GraphPointText(p, lang, separators))}});
    });
    out.set("points", points);
    out.set("lines", ArrayOf(graph.lines, [](const TGraphLine& line) {
                return Object(
                    {{"name", val(line.name)},
                     {"colour", line.colour < 0 ? val::null() : val(LineColourText(line.colour))},
                     {"first", val(static_cast<double>(line.first))},
                     {"count", val(static_cast<double>(line.count))}});
            }));
    out.set("legend", graph.legend);
    out.set("description", GraphDescription(graph, lang, separators));
    out.set("items", Strings(DependencyItems(lang, value)));
    out.set("values", Strings(GraphValueItems(lang)));
    return out;
}

int MostVarying() {
    return MostVaryingValue(Session().set.Takes());
}

} // namespace

EMSCRIPTEN_BINDINGS(GraphBinding) {
    emscripten::function("graph", &Graph);
    emscripten::function("mostVarying", &MostVarying);
}

} // namespace quillmar::web
