// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessPlanText.h"

#include "NumberText.h"
#include "tables/TextPattern.h"

namespace quillmar {

namespace {

using enum TPlanText;
using enum TCheckUnit;

std::string Sig(double x, std::string_view sep) {
    return Fmt(RoundSignificant(x, PlanDigits), sep);
}

} // namespace

std::string PlanNotice(const TProcessPlan& p, const TLang& lang, std::string_view sep) {
    const auto& t = lang.Plan;
    // Tested before feasible, which is false here too: without this branch a missing plan would be
    // reported as a speed out of the window. overflowed tells figures too extreme to use from
    // inputs that leave nothing to plan.
    if (!p.possible)
        return t[p.overflowed ? Overflowed : NoPlan];
    if (p.feasible)
        return {};
    // The pattern takes its values in this order: the speed the plan would need, the window's top
    // it runs at instead, and the thicker pass that results.
    return t[NotFeasibleKey] + ": " +
           FillPattern(t[NotFeasible], {Sig(p.neededSurfaceSpeed, sep), Fmt(p.surfaceSpeedMax, sep),
                                        Sig(p.passThickness, sep)});
}

std::vector<TPlanRow> PlanRows(const TProcessPlan& p, const TLang& lang, std::string_view sep) {
    const auto& t = lang.Plan;
    if (!p.possible)
        return {};
    const std::string& mm = lang.Units[TUnit::Mm];
    const std::string& mpm = lang.Units[TUnit::Mpm];
    const std::string& kg = lang.CheckUnits[Kg];
    std::vector<TPlanRow> rows;
    // Each call appends one line, so the order of the calls below is the order shown; the label is
    // looked up by key in the given language.
    const auto row = [&](TPlanText key, std::string value, bool warning = false) {
        rows.push_back({t[key], std::move(value), warning});
    };
    // The wire's diameter, count and feed stand in the assumptions and the run's input.
    row(WireRateKey, Sig(p.wireRate, sep) + " " + t[CubicMmPerMin] + ", " +
                         Sig(p.wireRateKgH, sep) + " " + t[KgPerHour]);
    row(DepositKey, Sig(p.depositRate, sep) + " " + t[CubicMmPerMin] + " (" +
                        lang.ModeCheck[TModeCheckText::EfficiencyWord] + " " +
                        Fmt(p.efficiency, sep) + " %)");
    row(ThicknessKey, Fmt(p.thickness, sep) + " " + mm);
    // A count, so printed in full: Sig would turn 12346 passes into 12350.
    row(PassesKey, Fmt(p.passes, sep));
    row(SurfaceSpeedKey, Sig(p.surfaceSpeed, sep) + " " + mpm + " (" + t[WindowWord] + " " +
                             Fmt(p.surfaceSpeedMin, sep) + "–" + Fmt(p.surfaceSpeedMax, sep) + " " +
                             mpm + ")");
    row(RpmKey, Sig(p.rpm, sep) + " " + lang.Units[TUnit::Rpm]);
    // The warning leaves a relative slack of 1e-9, since PlanProcess lets a quotient pass as whole
    // within about that much: 0.45 mm at a limit of 0.15 mm makes three passes, and rounding alone
    // must not flag them.
    row(PassThicknessKey,
        Sig(p.passThickness, sep) + " " + mm + " (" + t[LimitWord] + " " + Fmt(p.passLimit, sep) +
            " " + mm + ")",
        p.passThickness > p.passLimit * (1 + 1e-9));
    row(PitchKey, Sig(p.pitch, sep) + " " + lang.CheckUnits[MmPerRev] +
                      (p.defaultPitch ? " (" + t[DefaultPitchWord] + ")" : std::string{}));
    row(TraverseKey, Sig(p.traverseSpeed, sep) + " " + t[MmPerMin]);
    row(TimeKey, Sig(p.time, sep) + " " + lang.Units[TUnit::Min] +
                     " (L + 2e = " + Fmt(p.travel, sep) + " " + mm + ")");
    row(WireKey, Sig(p.wire, sep) + " " + kg);
    row(CoatingKey,
        Sig(p.coating, sep) + " " + kg + ", " + t[YieldWord] + " " + Sig(p.yield, sep) + " %");
    // Each part of the cost on a row of its own, and their sum when both are given.
    if (p.wireCost)
        row(WireCostKey, FmtMoney(*p.wireCost, sep));
    if (p.timeCost)
        row(TimeCostKey, FmtMoney(*p.timeCost, sep));
    // PlanProcess sets cost as soon as one part is given, so it holds a value here; with a single
    // part the sum would only repeat the row above.
    if (p.wireCost && p.timeCost)
        row(CostKey, FmtMoney(*p.cost, sep));
    return rows;
}

std::vector<std::string> PlanColumnTexts(const TProcessPlan& p, std::string_view sep) {
    // The count must match the list below, so that a line without a plan still fills the same
    // columns.
    if (!p.possible)
        return std::vector<std::string>(7);
    return {Fmt(p.passes, sep),        Fmt(p.rpm, sep),  Fmt(p.surfaceSpeed, sep),
            Fmt(p.traverseSpeed, sep), Fmt(p.time, sep), Fmt(p.wire, sep),
            p.feasible ? "1" : "0"};
}

} // namespace quillmar
