// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/GraphDescription.h"

#include "tables/TextPattern.h"

namespace quillmar {

// The arguments fill the language's pattern in a fixed order: number, X, Y.
std::string GraphPointText(const TGraphPoint& point, const TLang& lang,
                           const TNumberSeparators& separators) {
    return FillPattern(lang.Access[TAccessText::ChartPoint],
                       {std::to_string(point.number), FormatGrouped(point.x, separators),
                        FormatGrouped(point.y, separators)});
}

std::string GraphDescription(const TDependencyGraph& graph, const TLang& lang,
                             const TNumberSeparators& separators) {
    if (graph.points.empty())
        return lang.Access[TAccessText::ChartEmpty];
    std::string text =
        FillPattern(lang.Access[TAccessText::ChartLines],
                    {graph.left.title, graph.bottom.title, std::to_string(graph.points.size())});
    // Counts the points read over all lines together, so the limit holds for the whole text and
    // not for each line.
    std::size_t told = 0;
    for (const TGraphLine& line : graph.lines) {
        // Checked before the name is added, so that no line is named without any of its points
        // following.
        if (told == MarkedRunsLimit)
            break;
        if (graph.legend)
            text += '\n' + line.name;
        for (std::size_t i = line.first; i < line.first + line.count && told < MarkedRunsLimit;
             ++i, ++told) {
            text += '\n' + GraphPointText(graph.points[i], lang, separators);
        }
    }
    // With lines of 30 and 20 points, the second is cut off after 10 and this sentence reports the
    // remaining 10.
    if (told < graph.points.size())
        text += '\n' + FillPattern(lang.Access[TAccessText::ChartMore],
                                   {std::to_string(graph.points.size() - told)});
    return text;
}

} // namespace quillmar
