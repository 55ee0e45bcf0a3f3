// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckOptions.h"

#include <ostream>
#include <utility>
#include <vector>

#include "solver/ModeCheckText.h"
#include "solver/ProcessPlanText.h"

namespace quillmar::cli {

namespace {

// In the order of TAssumption.
constexpr const char* Names[] = {
    "--band",  "--pass-limit", "--efficiency",    "--density", "--price",     "--wire-diameter",
    "--wires", "--pitch",      "--surface-speed", "--run-off", "--allowance", "--hourly-cost"};
// Entry i here and in TypeNames belongs to the option at Names[i]. AddTo joins the three by index
// alone, so a new assumption takes the same place in each.
constexpr const char* Help[] = {
    "Typical spray band width, mm (default 50)",
    "Thickness per pass limit, mm (default 0.15)",
    "Deposition efficiency, % (default 70)",
    "Wire density, g/cm3 (default: the material's)",
    "Wire price per kg (default: no wire cost)",
    "Wire diameter for --plan, mm (default 1.6)",
    "Wires the gun feeds for --plan (default 2)",
    "Traverse per revolution for --plan, mm (default: the band / 4)",
    "Surface speed window for --plan, m/min (default 15:60)",
    "Run-off past each end for --plan, mm (default 25)",
    "Machining allowance per side for --plan, mm (default 0)",
    "Cost per hour of spraying for --plan (default: no time cost)",
};
constexpr const char* TypeNames[] = {"NUMBER", "NUMBER", "NUMBER",  "NUMBER", "PRICE",  "NUMBER",
                                     "COUNT",  "NUMBER", "MIN:MAX", "NUMBER", "NUMBER", "COST"};
// Only the counts are checked. Two entries swapped within one array still compile, and would put a
// help text or type on another option.
static_assert(std::size(Names) == AssumptionCount && std::size(Help) == AssumptionCount &&
              std::size(TypeNames) == AssumptionCount);

// Shared layout of PrintCheck and PrintPlan: title, source line, then the rows in the order given.
void PrintRows(std::ostream& out, const std::string& title, const std::string& source,
               const std::vector<std::pair<std::string, std::string>>& rows) {
    out << "\n=====  " << title << "  =====\n\n" << source << '\n';
    for (const auto& [key, value] : rows) {
        out << key;
        // An empty value means the key is a whole sentence, such as the plan's notice, so no colon
        // follows it.
        if (!value.empty())
            out << ": " << value;
        out << '\n';
    }
}

} // namespace

// The callbacks registered here hold `this`, so the object has to stay in place until the parse is
// over.
void TCheckOptions::AddTo(CLI::App& app) {
    app.add_flag("--check", asked_,
                 "Also check the best mode against the process: surface speed, spot, pitch, "
                 "passes, wire and time");
    app.add_flag("--plan", planAsked_,
                 "Also print the process plan: rotation, traverse, passes, time, wire and cost "
                 "from the job and the gun");
    // Texts are only stored here: --decimal-separator may come later on the command line, and the
    // numbers can't be read before it is known.
    for (std::size_t i = 0; i < std::size(Names); ++i)
        app.add_option_function<std::string>(
               Names[i], [this, i](const std::string& text) { texts_[i] = text; }, Help[i])
            ->type_name(TypeNames[i]);
}

// Works on a copy of `base`: options not given leave its values standing, which lets main lay the
// options over an opened set's assumptions.
TCheckAssumptions TCheckOptions::Read(const TLang& lang, const std::string& decimalSeparator,
                                      bool kept, TCheckAssumptions base) const {
    TCheckAssumptions a = std::move(base);
    for (std::size_t i = 0; i < std::size(Names); ++i) {
        // Unset means the option was not given. An empty text, as from "--price=", is set and goes
        // on to be read.
        if (!texts_[i])
            continue;
        // With --price 12 and --report alone this throws, since main does not count the report
        // among the files that keep assumptions.
        if (!asked_ && !planAsked_ && !kept)
            throw CLI::ValidationError(Names[i], "needs --check, --plan, --csv, --set or --sheet");
        const auto which = static_cast<TAssumption>(i);
        if (!ReadAssumption(a, which, *texts_[i], decimalSeparator))
            throw CLI::ValidationError(Names[i], AssumptionError(which, lang, decimalSeparator));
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
    // The notice goes first as a row without a value. The plan's own rows are appended after it
    // whether or not there is one.
    if (const std::string notice = PlanNotice(plan, lang, decimalSeparator); !notice.empty())
        rows.emplace_back(notice, std::string{});
    for (const TPlanRow& row : PlanRows(plan, lang, decimalSeparator))
        rows.emplace_back(row.key, row.value);
    PrintRows(out, lang.Plan[TPlanText::Title], lang.Plan[TPlanText::Source], rows);
}

} // namespace quillmar::cli
