#include "CalcLog.h"

#include "NumberText.h"

namespace quillmar {

namespace {

const std::string Rule(26, '=');

std::string TwoDigits(int v) {
    std::string text = std::to_string(v);
    if (text.size() < 2)
        text.insert(0, 1, '0');
    return text;
}

// "V1 = … | V2 = … | V3 = …", shared by the log's optimum and the first summary row.
std::string Velocities(const TModeInput& in, const TModeBest& best, const TLang& lang,
                       std::string_view sep) {
    const std::string& unit = lang.Units[5];
    return "V1 = " + Fmt(in.V1, sep) + " " + unit + " | V2 = " + Fmt(Round3(best.V2), sep) + " " +
           unit + " | V3 = " + Fmt(Round3(best.V3), sep) + " " + unit;
}

} // namespace

std::string TCalcLog::Text() const {
    // Joined reserves a break for every line, so the last one fits without a reallocation.
    std::string text = Joined("\r\n");
    if (!lines_.empty())
        text += "\r\n";
    return text;
}

std::string TCalcLog::Joined(std::string_view lineBreak) const {
    std::size_t size = 0;
    for (const auto& line : lines_)
        size += line.size() + lineBreak.size();
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += lineBreak;
        text += lines_[i];
    }
    return text;
}

std::string TLogWriter::F(double x) const {
    return Fmt(x, locale_.decimalSeparator);
}

void TLogWriter::LogHeader(const TModeInput& in, const TLocalDateTime& now) {
    const auto& R = lang_.Reports;
    const auto& U = lang_.Units;
    log_.Add(Rule);
    log_.Add(R[0] + " " + TwoDigits(now.day) + "." + TwoDigits(now.month) + "." +
             std::to_string(now.year) + " " + TwoDigits(now.hour) + locale_.timeSeparator +
             TwoDigits(now.minute));
    log_.Add(Rule);
    log_.Add("");
    log_.Add("====== " + R[1] + " =======");
    log_.Add("");
    log_.Add(R[2] + " = " + F(in.D * 1000) + " " + U[0]);
    log_.Add(R[3] + " = " + F(in.L * 1000) + " " + U[0]);
    log_.Add(R[4] + " = " + F(in.d * 1000) + " " + U[0]);
    log_.Add(lang_.LabelCaptions[3] + ": " + in.MaterialName);
    log_.Add(R[5] + " V1 = " + F(in.V1) + " " + U[5]);
    log_.Add(R[6] + " = " + F(in.n) + " " + U[2] + " = " + F(in.n * 60) + " " + U[1]);
    log_.Add(R[7] + " = " + F(in.delta) + " " + U[0]);
    log_.Add(R[8] + " = " + F(in.hFrom) + "-" + F(in.hTo) + " " + U[0]);
    log_.Add(R[9] + " = " + F(in.alphaFrom) + "-" + F(in.alphaTo) + U[4]);
    log_.Add("");
    log_.Add(Rule);
    log_.Add(std::string(30, ' ') + R[10]);
    log_.Add(Rule);
}

void TLogWriter::LogCandidate(const TModeCandidate& c) {
    const auto& R = lang_.Reports;
    const auto& U = lang_.Units;
    log_.Add(R[11] + " = " + F(Round3(c.alpha)) + U[4]);
    log_.Add(R[12] + " = " + F(Round3(c.h)) + " " + U[0]);
    log_.Add(R[13] + " = " + F(Round4(c.deltaCalc)) + " " + U[0]);
    log_.Add(R[14] + ": " + F(Round4(c.pogreshnost)) + " %");
    log_.Add(Rule);
}

void TLogWriter::LogSummary(const TModeInput& in, const TModeBest& best) {
    const auto& R = lang_.Reports;
    const auto& U = lang_.Units;
    log_.Add("");
    log_.Add("=====  " + R[15] + "  =====");
    log_.Add("");
    log_.Add(R[16] + ": " + Velocities(in, best, lang_, locale_.decimalSeparator));
    log_.Add(R[17] + " t = " + F(Round3(best.t)) + " " + U[3]);
    log_.Add(R[11] + " = " + F(Round3(best.alpha)) + U[4]);
    log_.Add(R[12] + " = " + F(Round3(best.h)) + " " + U[0]);
    log_.Add(R[13] + " = " + F(Round4(best.delta)) + " " + U[0]);
    log_.Add(R[14] + ": " + F(Round4(best.pogreshnost)) + " %");
}

std::vector<TSummaryRow> SummaryRows(const TModeInput& in, const TModeBest& best, const TLang& lang,
                                     std::string_view sep) {
    const auto& R = lang.Reports;
    const auto& U = lang.Units;
    return {
        {R[16], Velocities(in, best, lang, sep)},
        {R[17] + " t", Fmt(Round3(best.t), sep) + " " + U[3]},
        {R[11], Fmt(Round3(best.alpha), sep) + U[4]},
        {R[12], Fmt(Round3(best.h), sep) + " " + U[0]},
        {R[13], Fmt(Round4(best.delta), sep) + " " + U[0]},
        {R[14], Fmt(Round4(best.pogreshnost), sep) + " %"},
    };
}

} // namespace quillmar
