// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunJson.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "solver/ProcessPlan.h"
#include "solver/Units.h"

namespace quillmar {

namespace {

// Keys stay in the order written, the input first.
using json = nlohmann::ordered_json;

// An absent value becomes null, so its key stays in the object and can't be mistaken for a zero.
json Optional(const std::optional<double>& value) {
    return value ? json(*value) : json(nullptr);
}

// D, L and d are held in metres and n in revolutions per second; they are written in millimetres
// and revolutions per minute. The other numbers go out as held. A negative material index means
// none and gives null.
json InputJson(const TModeInput& in, const TFieldTexts& texts) {
    return {{"D", MToMm(in.D)},
            {"L", MToMm(in.L)},
            {"d", MToMm(in.d)},
            {"n", RpsToRpm(in.n)},
            {"delta", in.delta},
            {"V1", in.V1},
            {"material", texts.materialIndex >= 0 ? json(texts.materialIndex) : json(nullptr)},
            {"h_from", in.hFrom},
            {"h_to", in.hTo},
            {"alpha_from", in.alphaFrom},
            {"alpha_to", in.alphaTo}};
}

json BestJson(const TModeBest& b) {
    return {{"h", b.h},   {"alpha", b.alpha}, {"delta", b.delta}, {"pogreshnost", b.pogreshnost},
            {"V2", b.V2}, {"V3", b.V3},       {"t", b.t}};
}

// A count as a whole number, as a reader expects one; past what a double holds exactly it
// stays a double.
json Count(double x) {
    // The limit is 2^53: below it 3.0 is written as 3. NaN and infinity fail the comparison too,
    // so they never reach the integer cast.
    return x < 9007199254740992.0 ? json(static_cast<std::int64_t>(x)) : json(x);
}

json CheckJson(const TModeCheck& c) {
    if (!c.accepted)
        return nullptr;
    return {{"surface_speed_m_min", c.surfaceSpeed},
            {"spot_width_mm", c.spotWidth},
            {"pitch_mm_rev", c.pitch},
            {"passes", Count(c.passes)},
            {"deviation_percent", Optional(c.deviation)},
            {"coating_kg", c.mass},
            {"wire_kg", c.wire},
            {"time_min", c.time},
            {"cost", Optional(c.cost)},
            {"spot_over_length", c.spotOverLength},
            {"spot_over_band", c.spotOverBand},
            {"several_passes", c.severalPasses},
            {"deviation_high", c.deviationHigh},
            {"zero_thickness", c.zeroThickness}};
}

// Null only when no plan is possible; a possible plan that is not feasible is still written, with
// "feasible" telling so.
json PlanJson(const TProcessPlan& p) {
    if (!p.possible)
        return nullptr;
    return {{"wire_rate_kg_h", p.wireRateKgH},
            {"passes", Count(p.passes)},
            {"surface_speed_m_min", p.surfaceSpeed},
            {"rpm", p.rpm},
            {"pass_mm", p.passThickness},
            {"traverse_mm_min", p.traverseSpeed},
            {"pitch_mm_rev", p.pitch},
            {"time_min", p.time},
            {"wire_kg", p.wire},
            {"coating_kg", p.coating},
            {"feasible", p.feasible},
            {"cost", Optional(p.cost)}};
}

// Returns the object rather than its text, so that SetRunJson can add its keys after these.
json RunObject(const TSolveRun& run, const TLang& lang, const TRunJsonParts& parts) {
    const bool read = run.InputRead();
    const bool accepted = run.Succeeded() && ModeAccepted(run.best);
    const TCheckAssumptions defaults;
    // Binds without copying, so defaults must live as long as a is used.
    const TCheckAssumptions& a = parts.assumptions ? *parts.assumptions : defaults;
    json out = json::object();
    out["input"] = read ? InputJson(run.input, run.texts) : json(nullptr);
    out["best"] = accepted ? BestJson(run.best) : json(nullptr);
    // A part not asked for has no key at all; one asked for but not to be had is null.
    if (parts.check)
        out["check"] = accepted ? CheckJson(CheckMode(run.input, run.best, a)) : json(nullptr);
    // The plan rests on the input alone, so a run whose best mode was not accepted can still have
    // one.
    if (parts.plan)
        out["plan"] = read ? PlanJson(PlanProcess(run.input, a)) : json(nullptr);
    if (run.failure)
        out["error"] = FailureText(*run.failure, lang);
    return out;
}

} // namespace

std::string RunJson(const TSolveRun& run, const TLang& lang, const TRunJsonParts& parts) {
    return RunObject(run, lang, parts).dump();
}

std::string SetRunJson(const TTakes& take, const std::vector<TRunGroup>& groups, const TLang& lang,
                       const TRunJsonParts& parts) {
    // Filled on the first call and shared by later ones.
    static const std::vector<TMaterials> materials = FillMaterials();
    // The entry keeps what its run read as the texts typed: read again, they give the same.
    TSolveRun run;
    run.texts = take.Recipe.fields;
    // The separator is the one kept with the entry, not one from lang: "0,5" typed with a comma
    // must still read as a half.
    run.input = ReadModeInput(take.Recipe.fields, materials, take.Recipe.locale.decimalSeparator);
    run.best = BestOf(take);
    json out = RunObject(run, lang, parts);
    // A group index past the end gives an empty name instead of reading outside the vector.
    out["group"] = take.Group < groups.size() ? GroupName(groups[take.Group], lang) : "";
    out["note"] = take.Note;
    // Line breaks in the note are escaped, which keeps the result on one line.
    return out.dump();
}

} // namespace quillmar
