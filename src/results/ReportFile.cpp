// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportFile.h"

namespace quillmar {

namespace {

// Hands each line of a log, with its break, straight on.
class TPutLog final : public TLogSink {
public:
    // Writes the logs of the runs as one text report through put. WriteReport replays each recipe
    // into a TPutLog, which passes the lines on; ReportFileBytes and SaveReport differ only in
    // where put leads. TPutLog holds put by reference and must not outlive it.
    explicit TPutLog(const TBytePut& put) : put_(put) {}
    void AddLine(std::string_view line) override {
        // AddLine cannot tell Replay of a refusal, so after one the remaining lines are dropped
        // and WriteReport asks Ok afterwards.
        if (ok_)
            ok_ = put_(line) && put_("\r\n");
    }
    bool Ok() const { return ok_; }

private:
    const TBytePut& put_;
    bool ok_ = true;
};

} // namespace

void WriteReport(const std::vector<TTakes>& takes, const TLang& lang, const TBytePut& put) {
    if (!put("\xEF\xBB\xBF"))
        return;
    for (std::size_t k = 0; k < takes.size(); ++k) {
        if (!put(lang.Reports[TReport::Solving] + " №" + std::to_string(k + 1) + "\r\n"))
            return;
        TPutLog log(put);
        Replay(takes[k].Recipe, log);
        if (!log.Ok() || !put("\r\n"))
            return;
    }
}

std::string ReportFileBytes(const std::vector<TTakes>& takes, const TLang& lang) {
    std::string bytes;
    // This put accepts every piece, so the report is never cut short.
    WriteReport(takes, lang, [&bytes](std::string_view piece) {
        bytes += piece;
        return true;
    });
    return bytes;
}

std::optional<TFileError> SaveReport(const std::filesystem::path& path,
                                     const std::vector<TTakes>& takes, const TLang& lang,
                                     std::stop_token stop) {
    return WriteFileReplacing(
        path, [&](const TBytePut& put) { WriteReport(takes, lang, put); }, std::move(stop));
}

} // namespace quillmar
