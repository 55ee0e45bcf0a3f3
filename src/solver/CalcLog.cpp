// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalcLog.h"

#include <charconv>
#include <cstring>

#include "BestModeText.h"
#include "NumberText.h"
#include "Units.h"

namespace quillmar {

namespace {

constexpr std::string_view Rule = "==========================";
// Two bytes long, and TLines::operator[] takes off exactly 2 to drop it: a break of another length
// needs that figure changed as well.
constexpr std::string_view LineBreak = "\r\n";

// "V1 = … | V2 = … | V3 = …", shared by the log's optimum and the first summary row.
void AppendVelocities(std::string& out, const TModeInput& in, const TModeBest& best,
                      const TLang& lang, std::string_view sep) {
    const std::string& unit = lang.Units[TUnit::Mpm];
    out += "V1 = ";
    AppendFmt(out, in.V1, sep);
    out += " ";
    out += unit;
    out += " | V2 = ";
    AppendFmt(out, Round3(best.V2), sep);
    out += " ";
    out += unit;
    out += " | V3 = ";
    AppendFmt(out, Round3(best.V3), sep);
    out += " ";
    out += unit;
}

// The last decimal digit of a value that is not negative. A two-digit field passes its tens as v /
// 10, so 7 gives '0' then '7', and 23 gives '2' then '3'.
char Digit(int v) {
    return static_cast<char>('0' + v % 10);
}

} // namespace

// Growing may move a block, so it waits here until no TLines holds the mutex. The adding thread
// must therefore not keep a view of its own while it adds a line: it would wait for itself.
void TCalcLog::Reserve(std::size_t textBytes, std::size_t lines) {
    const std::lock_guard lock(move_);
    text_.Grow(textBytes);
    ends_.Grow(lines * sizeof(std::size_t));
}

// Takes no lock unless a block must grow: the new bytes and the new offset lie past what the
// published count lets a reader reach. If growing throws, neither the size nor the count has
// changed, and the earlier lines stand.
void TCalcLog::AddLine(std::string_view line) {
    // Relaxed is enough, as this thread is the only one that stores the count.
    const std::size_t count = count_.load(std::memory_order_relaxed);
    const std::size_t end = textSize_ + line.size() + LineBreak.size();
    // Either block can run out first. A first line of 26 characters needs 28 bytes of text and one
    // offset; both capacities are still 0, so both blocks are allocated.
    if (end > text_.Capacity() || (count + 1) * sizeof(std::size_t) > ends_.Capacity())
        Reserve(end, count + 1);
    // Fetched only after the growth, which may have left an earlier pointer dangling.
    char* text = Text();
    std::memcpy(text + textSize_, line.data(), line.size());
    std::memcpy(text + textSize_ + line.size(), LineBreak.data(), LineBreak.size());
    textSize_ = end;
    Ends()[count] = end;
    // Must come last: the release pairs with the acquire in Lines() and LineCount(), so a reader
    // that sees the new count also sees the line's text and its end.
    count_.store(count + 1, std::memory_order_release);
}

// The lock is taken before the block pointers are read and then moves into the view, which keeps
// them valid until it is destroyed. Lines added meanwhile do not show in that view, as its count
// is fixed here.
TCalcLog::TLines TCalcLog::Lines() const {
    std::unique_lock lock(move_);
    const std::size_t count = count_.load(std::memory_order_acquire);
    return TLines(std::move(lock), Text(), Ends(), count);
}

void TLogWriter::Append(TNum n) {
    AppendFmt(line_, n.value, locale_.decimalSeparator);
}

void TLogWriter::LogHeader(const TModeInput& in, const TLocalDateTime& now) {
    const auto& R = lang_.Reports;
    const auto& U = lang_.Units;
    // Room for any 32-bit year with its sign, at most 11 characters; to_chars writes no
    // terminator, hence the length taken from its end pointer.
    char year[16];
    const char* yearEnd = std::to_chars(year, year + sizeof year, now.year).ptr;
    const std::string_view yearText(year, static_cast<std::size_t>(yearEnd - year));
    Line(Rule);
    // Day, month, hour and minute are padded to two digits, the year is not: 5 March 2024, 9:07
    // reads 05.03.2024 09:07 with ':' as the time separator.
    Line(R[TReport::RunDate], ' ', Digit(now.day / 10), Digit(now.day), '.', Digit(now.month / 10),
         Digit(now.month), '.', yearText, ' ', Digit(now.hour / 10), Digit(now.hour),
         locale_.timeSeparator, Digit(now.minute / 10), Digit(now.minute));
    Line(Rule);
    Line("");
    Line("====== ", R[TReport::InitialData], " =======");
    Line("");
    // D, L and d are held in metres and converted for the log; the thickness and the distances
    // below are written as they come, already in mm.
    Line(R[TReport::Diameter], " = ", TNum{MToMm(in.D)}, ' ', U[TUnit::Mm]);
    Line(R[TReport::Length], " = ", TNum{MToMm(in.L)}, ' ', U[TUnit::Mm]);
    Line(R[TReport::Nozzle], " = ", TNum{MToMm(in.d)}, ' ', U[TUnit::Mm]);
    Line(lang_.LabelCaptions[TLabelCaption::Material], ": ", in.MaterialName);
    Line(R[TReport::Velocity], " V1 = ", TNum{in.V1}, ' ', U[TUnit::Mpm]);
    Line(R[TReport::Rpm], " = ", TNum{in.n}, ' ', U[TUnit::Rps], " = ", TNum{RpsToRpm(in.n)}, ' ',
         U[TUnit::Rpm]);
    Line(R[TReport::Thickness], " = ", TNum{in.delta}, ' ', U[TUnit::Mm]);
    Line(R[TReport::DistanceRange], " = ", TNum{in.hFrom}, '-', TNum{in.hTo}, ' ', U[TUnit::Mm]);
    Line(R[TReport::SprayAngle], " = ", TNum{in.alphaFrom}, '-', TNum{in.alphaTo},
         U[TUnit::Degree]);
    Line("");
    Line(Rule);
    Line(std::string_view("                              "), R[TReport::Solving]); // 30 spaces
    Line(Rule);
}

void TLogWriter::LogCandidate(const TModeCandidate& c) {
    const auto& R = lang_.Reports;
    const auto& U = lang_.Units;
    Line(R[TReport::Angle], " = ", TNum{Round3(c.alpha)}, U[TUnit::Degree]);
    Line(R[TReport::Distance], " = ", TNum{Round3(c.h)}, ' ', U[TUnit::Mm]);
    Line(R[TReport::ComputedThickness], " = ", TNum{Round4(c.deltaCalc)}, ' ', U[TUnit::Mm]);
    Line(R[TReport::Error], ": ", TNum{Round4(c.pogreshnost)}, " %");
    Line(Rule);
}

void TLogWriter::LogSummary(const TModeInput& in, const TModeBest& best) {
    const auto& R = lang_.Reports;
    const auto& U = lang_.Units;
    Line("");
    Line("=====  ", R[TReport::OptimalMode], "  =====");
    Line("");
    // Composed by hand because AppendVelocities writes into a string. Handing line_ to Line()
    // instead would log an empty line, since Line() clears the buffer before it appends.
    line_.clear();
    Append(R[TReport::Velocities]);
    Append(": ");
    AppendVelocities(line_, in, best, lang_, locale_.decimalSeparator);
    log_.AddLine(line_);
    Line(R[TReport::Time], " t = ", TNum{Round3(best.t)}, ' ', U[TUnit::Min]);
    Line(R[TReport::Angle], " = ", TNum{Round3(best.alpha)}, U[TUnit::Degree]);
    Line(R[TReport::Distance], " = ", TNum{Round3(best.h)}, ' ', U[TUnit::Mm]);
    Line(R[TReport::ComputedThickness], " = ", TNum{Round4(best.delta)}, ' ', U[TUnit::Mm]);
    Line(R[TReport::Error], ": ", TNum{Round4(best.pogreshnost)}, " %");
}

void TLogWriter::LogCancelled() {
    Line(lang_.Progress[TProgress::Cancelled]);
}

std::vector<TSummaryRow> SummaryRows(const TModeInput& in, const TModeBest& best, const TLang& lang,
                                     std::string_view sep) {
    const auto& R = lang.Reports;
    const auto& U = lang.Units;
    std::string velocities;
    AppendVelocities(velocities, in, best, lang, sep);
    // These come already rounded and with the separator applied, so only the units are joined on
    // below; the degree sign follows its number without a space, as in the log.
    const TBestModeTexts b = BestModeTexts(best, sep);
    return {
        {R[TReport::Velocities], velocities},
        {R[TReport::Time] + " t", b.t + " " + U[TUnit::Min]},
        {R[TReport::Angle], b.alpha + U[TUnit::Degree]},
        {R[TReport::Distance], b.h + " " + U[TUnit::Mm]},
        {R[TReport::ComputedThickness], b.delta + " " + U[TUnit::Mm]},
        {R[TReport::Error], b.pogreshnost + " %"},
    };
}

} // namespace quillmar
