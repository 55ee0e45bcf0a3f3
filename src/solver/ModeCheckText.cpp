// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModeCheckText.h"

#include "NumberText.h"

namespace quillmar {

namespace {

using enum TModeCheckText;
using enum TCheckUnit;

// Turns the figures of a mode check into text in the chosen language: labelled rows, warnings for
// the summary and plain table columns. Flags become lists of reasons through Reasons, and Joined
// makes one string of them for a row or a warning. Estimates in the rows mostly pass through Sig,
// while the values they are held against, such as the length and the band, are printed by Fmt
// alone. A check that was not accepted takes a short path on which no figure is formatted.
std::string Sig(double x, std::string_view sep) {
    return Fmt(RoundSignificant(x, CheckDigits), sep);
}

// The separator goes in once out holds text, so an empty list gives an empty string, and "a" and
// "b" with ", " give "a, b".
std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty())
            out += between;
        out += part;
    }
    return out;
}

// Without reasons outOfRange ends up empty, which CheckRowValue takes to mean there is nothing to
// add to the value.
TCheckRow Row(const TLang& lang, TModeCheckText key, std::string value,
              const std::vector<std::string>& reasons = {}) {
    return {lang.ModeCheck[key], std::move(value), Joined(reasons, ", ")};
}

// The texts come out in the order the flags are listed, so that order is what the reader sees.
std::vector<std::string> Reasons(const TLang& lang,
                                 std::initializer_list<std::pair<bool, TModeCheckText>> flags) {
    std::vector<std::string> out;
    for (const auto& [set, text] : flags)
        if (set)
            out.push_back(lang.ModeCheck[text]);
    return out;
}

} // namespace

// Does not test accepted itself: the callers here ask for the text after finding it false.
const std::string& NoCheckText(const TModeCheck& c, const TLang& lang) {
    return lang.ModeCheck[c.overflowed ? Overflowed : NoMode];
}

std::vector<TCheckRow> CheckRows(const TModeCheck& c, const TLang& lang, std::string_view sep) {
    if (!c.accepted)
        return {{NoCheckText(c, lang), {}, NoCheckText(c, lang)}};
    const std::string& mm = lang.Units[TUnit::Mm];
    const std::string& mpm = lang.Units[TUnit::Mpm];
    std::vector<TCheckRow> rows;
    rows.push_back(Row(lang, SurfaceSpeedKey, Sig(c.surfaceSpeed, sep) + " " + mpm));
    rows.push_back(
        Row(lang, SpotKey,
            Sig(c.spotWidth, sep) + " " + mm + " (L = " + Fmt(c.length, sep) + " " + mm + ", " +
                lang.ModeCheck[BandWord] + " " + Fmt(c.bandWidth, sep) + " " + mm + ")",
            Reasons(lang, {{c.spotOverLength, SpotOverLength}, {c.spotOverBand, SpotOverBand}})));
    rows.push_back(Row(lang, PitchKey,
                       Sig(c.pitch, sep) + " " + lang.CheckUnits[MmPerRev] +
                           ", p / l = " + Sig(c.pitchToSpot, sep)));
    // The thickness is rounded to four decimals, not to three digits like the estimates around it:
    // 1.23456 shows as 1.2346, where Sig would leave 1.23.
    rows.push_back(
        Row(lang, TraverseKey,
            Fmt(Round4(c.deltaCalc), sep) + " " + mm + " (" + lang.ModeCheck[LimitWord] + " " +
                Fmt(c.passLimit, sep) + " " + mm + ")",
            Reasons(lang, {{c.severalPasses, SeveralPasses}, {c.zeroThickness, ZeroThickness}})));
    rows.push_back(Row(lang, PassesKey,
                       Fmt(c.passes, sep) + ", " + lang.ModeCheck[TraverseWord] +
                           " N · V3 = " + Sig(c.passVelocity, sep) + " " + mpm));
    // An unset deviation shows as a dash, so the row keeps its place.
    rows.push_back(Row(lang, DeviationKey, c.deviation ? Sig(*c.deviation, sep) + " %" : "—",
                       Reasons(lang, {{c.deviationHigh, DeviationHigh}})));
    rows.push_back(Row(lang, CoatingKey,
                       Sig(c.volume, sep) + " " + lang.CheckUnits[CubicCm] + ", " +
                           Sig(c.mass, sep) + " " + lang.CheckUnits[Kg] + " (" +
                           lang.ModeCheck[DensityWord] + " " + Fmt(c.density, sep) + " " +
                           lang.CheckUnits[GramPerCubicCm] + ")"));
    rows.push_back(Row(lang, WireKey,
                       Sig(c.wire, sep) + " " + lang.CheckUnits[Kg] + " (" +
                           lang.ModeCheck[EfficiencyWord] + " " + Fmt(c.efficiency, sep) + " %)"));
    rows.push_back(Row(lang, TimeKey, Sig(c.time, sep) + " " + lang.Units[TUnit::Min]));
    // Cost is optional, so an accepted check gives nine rows or ten.
    if (c.cost)
        rows.push_back(Row(lang, CostKey, FmtMoney(*c.cost, sep)));
    return rows;
}

std::string CheckRowValue(const TCheckRow& row, const TLang& lang) {
    // The value is tested too, because the single row of a check without figures carries a reason
    // but has nothing to put before the dash.
    if (row.outOfRange.empty() || row.value.empty())
        return row.value;
    return row.value + " — " + lang.ModeCheck[OutOfRange] + ": " + row.outOfRange;
}

std::array<std::string, 6> SummaryWarnings(const TModeCheck& c, const TLang& lang) {
    // These are indexes into the six texts and must keep the order of the summary rows that
    // callers expect. Time gets no warning from any flag, so its text stays empty.
    enum { Velocities, Time, Angle, Distance, Thickness, Error };
    std::array<std::string, 6> out;
    const auto line = [&lang](const std::vector<std::string>& reasons) {
        return reasons.empty() ? std::string{}
                               : lang.ModeCheck[Title] + ": " + Joined(reasons, "; ");
    };
    if (!c.accepted) {
        out[Error] = line({NoCheckText(c, lang)});
        return out;
    }
    const auto spot =
        Reasons(lang, {{c.spotOverLength, SpotOverLength}, {c.spotOverBand, SpotOverBand}});
    out[Velocities] = line(Reasons(lang, {{c.severalPasses, SeveralPasses}}));
    // In the search's formulas the spot width grows out of both the angle and the distance, so a
    // spot that does not fit is reported on both rows.
    out[Angle] = out[Distance] = line(spot);
    out[Thickness] = line(Reasons(lang, {{c.zeroThickness, ZeroThickness}}));
    out[Error] = line(Reasons(lang, {{c.deviationHigh, DeviationHigh}}));
    return out;
}

std::vector<std::string> CheckColumnTexts(const TModeCheck& c, std::string_view sep) {
    // Seven empty texts, one for each column below: a column added there has to be counted here as
    // well, or rows of the table would differ in length.
    if (!c.accepted)
        return std::vector<std::string>(7);
    return {Fmt(c.surfaceSpeed, sep),
            Fmt(c.spotWidth, sep),
            Fmt(c.pitch, sep),
            Fmt(c.passes, sep),
            c.deviation ? Fmt(*c.deviation, sep) : std::string{},
            Fmt(c.wire, sep),
            Fmt(c.time, sep)};
}

} // namespace quillmar
