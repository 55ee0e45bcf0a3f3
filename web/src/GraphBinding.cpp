// SPDX-License-Identifier: GPL-3.0-or-later
// The graph window's picture of the set, for the page to draw.

#include <emscripten/bind.h>

#include "PageValues.h"
#include "results/DependencyGraph.h"
#include "results/GraphValues.h"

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

// graph(item, value, langIndex, sep): the graph window's picture of the set.
val Graph(int item, int value, int langIndex, std::string sep) {
    const TLang& lang = LangOf(langIndex);
    const TDependencyGraph graph = BuildDependencyGraph(Session().set.Takes(), item, lang,
                                                        {sep, sep == "," ? " " : ","}, value);
    val out = val::object();
    out.set("title", graph.title);
    out.set("left", Axis(graph.left));
    out.set("bottom", Axis(graph.bottom));
    const val points = ArrayOf(graph.points, [](const TGraphPoint& p) {
        return Object(
            {{"x", val(p.x)}, {"y", val(p.y)}, {"number", val(p.number)}, {"mark", val(p.mark)}});
    });
    out.set("points", points);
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
