// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckOptions.h"

#include <ostream>
#include <utility>
#include <vector>

#include "solver/ModeCheckText.h"
#include "solver/ProcessPlanText.h"

namespace quillmar::cli {

namespace {

// Registers the check and plan options, turns their texts into assumptions and prints the check
// and the plan as rows. Registration makes one option per entry of the assumption table, and each
// callback only stores its text under the entry's index. Read runs after parsing and converts the
// stored texts. Both printers reduce their rows to key and value pairs and share one layout.
std::string OptionName(const TAssumptionInfo& info) {
    return "--" + std::string(info.key);
}

// "Typical spray band width, mm (default 50)", "Wire price per kg (default: no wire cost)".
std::string OptionHelp(const TAssumptionInfo& info) {
    std::string help(info.help);
    if (info.planOnly)
        help += " for --plan";
    if (!info.unit.empty())
        help += ", " + std::string(info.unit);
    if (!info.emptyMeans.empty())
        return help + " (default: " + std::string(info.emptyMeans) + ")";
    // The figure comes from a default-constructed TCheckAssumptions, so the help follows a change
    // of the defaults. It is formatted with a point because the help is built before the command
    // line is parsed.
    return help + " (default " + AssumptionText(TCheckAssumptions{}, info.which, ".") + ")";
}

void PrintRows(std::ostream& out, const std::string& title, const std::string& source,
               const std::vector<std::pair<std::string, std::string>>& rows) {
    out << "\n=====  " << title << "  =====\n\n" << source << '\n';
    for (const auto& [key, value] : rows) {
        out << key;
        // A row without a value prints its key alone, with no colon; the plan's notice relies on
        // this.
        if (!value.empty())
            out << ": " << value;
        out << '\n';
    }
}

} // namespace

void TCheckOptions::AddTo(CLI::App& app) {
    app.add_flag("--check", asked_,
                 "Also check the best mode against the process: surface speed, spot, pitch, "
                 "passes, wire and time");
    app.add_flag("--plan", planAsked_,
                 "Also print the process plan: rotation, traverse, passes, time, wire and cost "
                 "from the job and the gun");
    for (const TAssumptionInfo& info : AssumptionTable()) {
        const auto i = static_cast<std::size_t>(info.which);
        // The callback holds this, so the object must stay at its address until the parse is over.
        app.add_option_function<std::string>(
               OptionName(info), [this, i](const std::string& text) { texts_[i] = text; },
               OptionHelp(info))
            ->type_name(std::string(info.valueName));
    }
}

TCheckAssumptions TCheckOptions::Read(const TLang& lang, const std::string& decimalSeparator,
                                      bool kept, TCheckAssumptions base) const {
    TCheckAssumptions a = std::move(base);
    for (const TAssumptionInfo& info : AssumptionTable()) {
        const auto& text = texts_[static_cast<std::size_t>(info.which)];
        // An option that was not given leaves the value of base. One given with an empty text is
        // not skipped: it goes on to ReadAssumption.
        if (!text)
            continue;
        // With none of these asked for, the assumption would have no effect, so it is refused
        // rather than silently ignored.
        if (!asked_ && !planAsked_ && !kept)
            throw CLI::ValidationError(OptionName(info),
                                       "needs --check, --plan, --csv, --set or --sheet");
        if (!ReadAssumption(a, info.which, *text, decimalSeparator))
            throw CLI::ValidationError(OptionName(info),
                                       AssumptionError(info.which, lang, decimalSeparator));
    }
    return a;
}

void PrintCheck(std::ostream& out, const TModeCheck& check, const TLang& lang,
                const std::string& decimalSeparator) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const TCheckRow& row : CheckRows(check, lang, decimalSeparator))
        rows.emplace_back(row.key, CheckRowValue(row, lang));
    PrintRows(out, lang.ModeCheck[TModeCheckText::Title], lang.ModeCheck[TModeCheckText::Source],
              rows);
}

void PrintPlan(std::ostream& out, const TProcessPlan& plan, const TLang& lang,
               const std::string& decimalSeparator) {
    std::vector<std::pair<std::string, std::string>> rows;
    // The notice goes first, as a row with an empty value, and any plan rows follow it.
    if (const std::string notice = PlanNotice(plan, lang, decimalSeparator); !notice.empty())
        rows.emplace_back(notice, std::string{});
    for (const TPlanRow& row : PlanRows(plan, lang, decimalSeparator))
        rows.emplace_back(row.key, row.value);
    PrintRows(out, lang.Plan[TPlanText::Title], lang.Plan[TPlanText::Source], rows);
}

} // namespace quillmar::cli
