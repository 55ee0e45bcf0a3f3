#include "SeriesRun.h"

#include <exception>
#include <utility>

#include "NumberText.h"

namespace quillmar {

TFieldTexts WithSeriesValue(TFieldTexts fields, TSeriesField field, std::string text) {
    switch (field) {
    case TSeriesField::Rpm:
        fields.rpm = std::move(text);
        break;
    case TSeriesField::Velocity:
        fields.materialIndex = -1;
        fields.materialText = std::move(text);
        break;
    case TSeriesField::Diameter:
        fields.diameter = std::move(text);
        break;
    case TSeriesField::Length:
        fields.length = std::move(text);
        break;
    case TSeriesField::Nozzle:
        fields.nozzle = std::move(text);
        break;
    case TSeriesField::Thickness:
        fields.thickness = std::move(text);
        break;
    }
    return fields;
}

const std::string& SeriesRefusalText(SeriesRefusal refusal, const TLang& lang) {
    switch (refusal) {
    case SeriesRefusal::ZeroStep:
        return lang.Series[8];
    case SeriesRefusal::WrongSign:
        return lang.Series[9];
    case SeriesRefusal::TooMany:
        return lang.Series[10];
    case SeriesRefusal::Conversion:
        break;
    }
    return lang.Errors[0];
}

TSeriesOutcome RunSeries(const TFieldTexts& fields, TSeriesField field,
                         const std::vector<double>& values,
                         const std::vector<TMaterials>& materials, const TLang& lang,
                         const TLocaleFormat& locale, const std::function<TLocalDateTime()>& clock,
                         const SeriesSink& onStep, const TRunControl& control) {
    TSeriesOutcome outcome;
    // A bad text in a field the series does not vary would fail every run alike: say so once.
    try {
        ReadModeInput(WithSeriesValue(fields, field, "0"), materials, locale.decimalSeparator);
    } catch (const RunFailure& f) {
        outcome.refused = f.kind;
        return outcome;
    } catch (const std::exception&) {
        outcome.refused = RunFailureKind::General;
        return outcome;
    }

    const double count = static_cast<double>(values.size());
    const auto report = [&](double share) {
        if (control.onProgress)
            control.onProgress({share, outcome.succeeded});
    };
    TRunControl runControl{control.stop, {}};
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (control.stop.stop_requested()) {
            outcome.cancelled = true;
            break;
        }
        if (control.onProgress)
            runControl.onProgress = [&, k](const TRunProgress& p) {
                report((static_cast<double>(k) + p.share) / count);
            };
        TSeriesStep step{k, Fmt(values[k], locale.decimalSeparator), {}};
        step.run = Solve(WithSeriesValue(fields, field, step.valueText), materials, lang, locale,
                         clock(), runControl);
        if (step.run.failure == RunFailureKind::Cancelled) {
            outcome.cancelled = true;
            break;
        }
        if (step.run.Succeeded())
            ++outcome.succeeded;
        else
            outcome.failed.push_back({step.valueText, *step.run.failure});
        if (onStep)
            onStep(step);
        report(static_cast<double>(k + 1) / count);
    }
    return outcome;
}

} // namespace quillmar
