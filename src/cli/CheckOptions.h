// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "solver/ModeCheck.h"
#include "solver/ProcessPlan.h"
#include "tables/Ulangs.h"

namespace quillmar::cli {

// --check, --plan and the options of their assumptions, kept as texts until the decimal
// separator is known.
class TCheckOptions {
public:
    void AddTo(CLI::App& app);
    bool Asked() const { return asked_; }
    bool PlanAsked() const { return planAsked_; }
    // The assumptions the options give over `base`; a text that is not a number in its range,
    // or an assumption given without --check or --plan where no file written keeps it (`kept`),
    // throws CLI::ValidationError naming the option, the quantity and the range.
    TCheckAssumptions Read(const TLang& lang, const std::string& decimalSeparator, bool kept,
                           TCheckAssumptions base = {}) const;

private:
    bool asked_ = false;
    bool planAsked_ = false;
    std::optional<std::string> texts_[AssumptionCount]; // by TAssumption
};

// The check after the log: a heading, the line on where the figures come from and a line per
// row, "key: value", or the line that no mode was accepted.
void PrintCheck(std::ostream& out, const TModeCheck& check, const TLang& lang,
                const std::string& decimalSeparator);

// The plan likewise, or the line that there is no plan.
void PrintPlan(std::ostream& out, const TProcessPlan& plan, const TLang& lang,
               const std::string& decimalSeparator);

} // namespace quillmar::cli
