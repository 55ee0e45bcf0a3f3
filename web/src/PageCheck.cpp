// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageCheck.h"

#include <emscripten/bind.h>

#include "results/TakeCheck.h"
#include "solver/ModeCheckText.h"
#include "solver/ProcessPlanText.h"

namespace quillmar::web {

namespace {

val CheckObject(const TModeCheck& check, const TLang& lang, const std::string& sep) {
    const val rows = ArrayOf(CheckRows(check, lang, sep), [&lang](const TCheckRow& row) {
        return Object({{"key", val(row.key)},
                       {"value", val(CheckRowValue(row, lang))},
                       {"outOfRange", val(!row.outOfRange.empty())}});
    });
    const auto warnings = SummaryWarnings(check, lang);
    val out = val::object();
    out.set("rows", rows);
    out.set("warnings", Strings({warnings.begin(), warnings.end()}));
    return out;
}

// The plan as quillmar-cli --plan prints it: the notice (empty when there is none) and the rows.
val PlanObject(const TProcessPlan& plan, const TLang& lang, const std::string& sep) {
    return Object({{"notice", val(PlanNotice(plan, lang, sep))},
                   {"rows", ArrayOf(PlanRows(plan, lang, sep), [](const TPlanRow& row) {
                        return Object({{"key", val(row.key)},
                                       {"value", val(row.value)},
                                       {"warning", val(row.warning)}});
                    })}});
}

// The last run's check and plan under other assumptions: {check, plan}, or {error} for a text
// that is not a number in range.
val CheckLast(val assumptionTexts, int langIndex, std::string sep) {
    const TLang& lang = LangOf(langIndex);
    const auto assumptions = Assumptions(assumptionTexts, lang, sep);
    val out = val::object();
    if (const auto* error = std::get_if<std::string>(&assumptions))
        out.set("error", *error);
    else
        SetCheckAndPlan(out, std::get<TCheckAssumptions>(assumptions), lang, sep);
    return out;
}

} // namespace

// The check's assumptions from the page's texts (keyed by the command line's option names);
// the first text that is not a number in range gives its message instead.
std::variant<TCheckAssumptions, std::string> Assumptions(val texts, const TLang& lang,
                                                         const std::string& sep) {
    TCheckAssumptions a;
    if (texts.isUndefined() || texts.isNull())
        return a;
    for (const TAssumptionInfo& info : AssumptionTable()) {
        const val text = texts[std::string(info.key)];
        if (text.isUndefined() || text.isNull())
            continue;
        if (!ReadAssumption(a, info.which, text.as<std::string>(), sep))
            return AssumptionError(info.which, lang, sep);
    }
    return a;
}

val AssumptionTexts(const TCheckAssumptions& a, const std::string& sep) {
    val texts = val::object();
    for (const TAssumptionInfo& info : AssumptionTable())
        texts.set(std::string(info.key), AssumptionText(a, info.which, sep));
    return texts;
}

// The check of the last accepted run and the plan of the last input read, under the
// assumptions given, which are then those of the next run added; null for what there is none
// of.
void SetCheckAndPlan(val& out, const TCheckAssumptions& a, const TLang& lang,
                     const std::string& sep) {
    Session().set.SetNextAssumptions(a);
    out.set("check", Session().last ? CheckObject(CheckMode(TakeInput(*Session().last),
                                                            BestOf(*Session().last), a),
                                                  lang, sep)
                                    : val::null());
    out.set("plan", Session().planInput
                        ? PlanObject(PlanProcess(*Session().planInput, a), lang, sep)
                        : val::null());
}

EMSCRIPTEN_BINDINGS(PageCheck) {
    emscripten::function("check", &CheckLast);
}

} // namespace quillmar::web
