// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeriesRun.h"

#include <exception>
#include <utility>

#include "NumberText.h"
#include "PooledRuns.h"

namespace quillmar {

std::string_view SeriesFieldSymbol(TSeriesField field) {
    // Indexed by the enum's value, so the order must follow TSeriesField: Nozzle is 4 and gives
    // "d". A field added there needs its symbol here, or the index runs past the end.
    constexpr std::string_view Symbols[] = {"n", "V1", "D", "L", "d", "Δ"};
    return Symbols[static_cast<std::size_t>(field)];
}

TFieldTexts WithSeriesValue(TFieldTexts fields, TSeriesField field, std::string text) {
    switch (field) {
    case TSeriesField::Rpm:
        fields.rpm = std::move(text);
        break;
    case TSeriesField::Velocity:
        // No table row stays chosen, so the velocity comes from the text.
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
        return lang.Series[TSeriesText::ZeroStep];
    case SeriesRefusal::WrongSign:
        return lang.Series[TSeriesText::WrongSign];
    case SeriesRefusal::TooMany:
        return lang.Series[TSeriesText::TooMany];
    case SeriesRefusal::Conversion:
        // Leaves the switch for the message shared with the fields, which stands in lang.Errors
        // and not in lang.Series.
        break;
    }
    return lang.Errors[TError::Conversion];
}

TSeriesOutcome RunSeries(const TSeriesJob& job, const SeriesSink& onStep,
                         const TRunControl& control, std::size_t jobs) {
    const TFieldTexts& fields = job.fields;
    const TSeriesField field = job.field;
    const std::vector<double>& values = job.values;
    const std::vector<TMaterials>& materials = job.materials;
    const TLang& lang = job.lang;
    const TLocaleFormat& locale = job.locale;
    TSeriesOutcome outcome;
    // A bad text in a field the series does not vary would fail every run alike: say so once.
    try {
        // The varied field gets "0", a readable number, so its own typed text cannot refuse the
        // series. The result is dropped; only the exception matters.
        ReadModeInput(WithSeriesValue(fields, field, "0"), materials, locale.decimalSeparator);
    } catch (const RunFailure& f) {
        outcome.refused = f.kind;
        return outcome;
    } catch (const std::exception&) {
        outcome.refused = RunFailureKind::General;
        return outcome;
    }

    // The first function may run on several threads at once, so it writes only to its own step,
    // and job.clock must bear concurrent calls. The other two run on the calling thread, which is
    // why outcome needs no lock.
    RunPooled<TSeriesStep>(
        values.size(), jobs, control,
        [&](std::size_t k, const TRunControl& runControl) {
            // The run reads this text, not the double: 0.1 + 0.2 enters as 0.3, since Fmt keeps 15
            // digits.
            TSeriesStep step{k, Fmt(values[k], locale.decimalSeparator), {}};
            // A run begun after the stop skips Solve, yet still returns a step marked Cancelled,
            // by which the delivery below learns of the stop.
            if (runControl.stop.stop_requested()) {
                step.run.failure = RunFailureKind::Cancelled;
                return step;
            }
            step.run = Solve(WithSeriesValue(fields, field, step.valueText), materials, lang,
                             locale, job.clock(), runControl);
            return step;
        },
        [&](std::size_t k, TSeriesStep& step) {
            // Steps arrive in order, so the first cancelled one ends the series: it is neither
            // counted nor handed to onStep, and later runs are dropped even if finished.
            if (step.run.failure == RunFailureKind::Cancelled) {
                outcome.cancelled = true;
                return false;
            }
            if (step.run.Succeeded())
                ++outcome.succeeded;
            else
                outcome.failed.push_back({step.valueText, *step.run.failure});
            // Comes after the counting, because the receiver may move parts out of the step.
            if (onStep)
                onStep(step);
            // Catches a stop made while this step was handled, even if the next run is already
            // finished. After the last value nothing is left to cancel: with five values, k = 4
            // skips this and the series counts as complete.
            if (k + 1 < values.size() && control.stop.stop_requested()) {
                outcome.cancelled = true;
                return false;
            }
            return true;
        },
        [&] { return outcome.succeeded; });
    return outcome;
}

} // namespace quillmar
