#include "CheckOptions.h"

#include <ostream>

#include "solver/ModeCheckText.h"

namespace quillmar::cli {

namespace {

constexpr const char* Names[] = {"--band", "--pass-limit", "--efficiency", "--density", "--price"};
constexpr const char* Help[] = {
    "Typical spray band width for --check, mm (default 50)",
    "Thickness per pass limit for --check, mm (default 0.15)",
    "Deposition efficiency for --check, % (default 70)",
    "Wire density for --check, g/cm3 (default: the material's)",
    "Wire price per kg for --check (default: no cost)",
};

} // namespace

void TCheckOptions::AddTo(CLI::App& app) {
    auto* check = app.add_flag("--check", asked_,
                               "Also check the best mode against the process: surface speed, "
                               "spot, pitch, passes, wire and time");
    for (std::size_t i = 0; i < std::size(Names); ++i)
        app.add_option_function<std::string>(
               Names[i], [this, i](const std::string& text) { texts_[i] = text; }, Help[i])
            ->needs(check)
            ->type_name(i == 4 ? "PRICE" : "NUMBER");
}

TCheckAssumptions TCheckOptions::Read(const TLang& lang,
                                      const std::string& decimalSeparator) const {
    TCheckAssumptions a;
    for (std::size_t i = 0; i < std::size(Names); ++i) {
        const auto which = static_cast<TAssumption>(i);
        if (texts_[i] && !ReadAssumption(a, which, *texts_[i], decimalSeparator))
            throw CLI::ValidationError(Names[i], AssumptionError(which, lang, decimalSeparator));
    }
    return a;
}

void PrintCheck(std::ostream& out, const TModeCheck& check, const TLang& lang,
                const std::string& decimalSeparator) {
    out << "\n=====  " << lang.ModeCheck[TModeCheckText::Title] << "  =====\n\n"
        << lang.ModeCheck[TModeCheckText::Source] << '\n';
    for (const TCheckRow& row : CheckRows(check, lang, decimalSeparator)) {
        out << row.key;
        if (!row.value.empty())
            out << ": " << CheckRowValue(row, lang);
        out << '\n';
    }
}

} // namespace quillmar::cli
