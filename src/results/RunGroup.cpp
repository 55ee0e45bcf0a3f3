// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunGroup.h"

#include <variant>
#include <vector>

#include "solver/NumberText.h"
#include "solver/SeriesValues.h"

namespace quillmar {

// Gives run groups their display names: a stored series name is returned unchanged, and only an
// empty one is looked up in the language. Series names are composed once from symbol and values,
// so they do not follow a change of language.
std::string GroupName(const TRunGroup& group, const TLang& lang) {
    return group.series.empty() ? lang.RunGroups[TRunGroupText::Added] : group.series;
}

std::string SeriesGroupName(TSeriesField field, std::string_view from, std::string_view to,
                            std::string_view step, std::string_view decimalSeparator) {
    std::string name(SeriesFieldSymbol(field));
    name += ' ';
    const auto values = ReadSeriesValues(from, to, step, decimalSeparator);
    const auto* made = std::get_if<std::vector<double>>(&values);
    if (!made) {
        name.append(from).append("…").append(to).append(" / ").append(step);
        return name;
    }
    // The result must hold at least one value here, since front() needs one.
    AppendFmt(name, made->front(), decimalSeparator);
    if (made->size() > 1) {
        name += "…";
        AppendFmt(name, made->back(), decimalSeparator);
        name += " / ";
        // The step is read only when several values were made, and is dereferenced without a
        // check, relying on that success.
        AppendFmt(name, *ReadNumber(step, decimalSeparator), decimalSeparator);
    }
    return name;
}

} // namespace quillmar
