// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "LocaleFormat.h"
#include "ModeSearch.h"
#include "base/GrowingBlock.h"
#include "tables/Ulangs.h"

namespace quillmar {

// Takes the lines of a run's log as they are written. A line comes without its break and is
// only valid during the call.
class TLogSink {
public:
    virtual ~TLogSink() = default;
    virtual void AddLine(std::string_view line) = 0;
};

// The calculation log of one run, kept once: the text a report stores (every line followed by
// CR LF) in one block, and where each line ends. One thread may add lines while others read
// the lines written so far; the run, the window and the set share one log.
class TCalcLog final : public TLogSink {
public:
    TCalcLog() = default;
    TCalcLog(const TCalcLog&) = delete;
    TCalcLog& operator=(const TCalcLog&) = delete;

    void AddLine(std::string_view line) override;

    // The lines written so far. The storage cannot move while a view lives, so a writer that
    // needs more room waits for it: keep a view only as long as a read takes.
    class TLines {
    public:
        std::size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        // Line i without its break.
        std::string_view operator[](std::size_t i) const {
            const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
            return {text_ + begin, ends_[i] - begin - 2};
        }
        // Every line followed by CR LF: the report's text.
        std::string_view Text() const { return {text_, count_ == 0 ? 0 : ends_[count_ - 1]}; }

    private:
        friend class TCalcLog;
        TLines(std::unique_lock<std::mutex> lock, const char* text, const std::size_t* ends,
               std::size_t count)
            : lock_(std::move(lock)), text_(text), ends_(ends), count_(count) {}

        std::unique_lock<std::mutex> lock_;
        const char* text_;
        const std::size_t* ends_;
        std::size_t count_;
    };
    TLines Lines() const;
    // How many lines have been written; cheap, for a reader that polls a running log.
    std::size_t LineCount() const { return count_.load(std::memory_order_acquire); }

private:
    void Reserve(std::size_t textBytes, std::size_t lines);

    char* Text() const { return static_cast<char*>(text_.Data()); }
    std::size_t* Ends() const { return static_cast<std::size_t*>(ends_.Data()); }

    // Written by the adding thread only; the blocks move under move_, which readers hold.
    TGrowingBlock text_;
    std::size_t textSize_ = 0;
    TGrowingBlock ends_;
    std::atomic<std::size_t> count_{0};
    mutable std::mutex move_;
};

// Writes a run's log in one language with the locale's separators. Each line is composed in
// one reused buffer, so writing a line allocates nothing once the buffer has grown.
class TLogWriter {
public:
    TLogWriter(TLogSink& log, const TLang& lang, const TLocaleFormat& locale)
        : log_(log), lang_(lang), locale_(locale) {}

    // The header and the initial data, stamped with the given local time.
    void LogHeader(const TModeInput& in, const TLocalDateTime& now);
    // The five lines of one accepted combination.
    void LogCandidate(const TModeCandidate& c);
    // The optimum section.
    void LogSummary(const TModeInput& in, const TModeBest& best);
    // The line that ends a run the user stopped.
    void LogCancelled();

    // A number in the log's format, as a part of a line.
    struct TNum {
        double value;
    };

private:
    void Append(std::string_view text) { line_.append(text); }
    void Append(char c) { line_ += c; }
    void Append(TNum n);
    template <typename... Parts> void Line(const Parts&... parts) {
        line_.clear();
        (Append(parts), ...);
        log_.AddLine(line_);
    }

    TLogSink& log_;
    const TLang& lang_;
    const TLocaleFormat& locale_;
    std::string line_;
};

struct TSummaryRow {
    std::string key;
    std::string value;
};

// The six key/value rows that show the best mode.
std::vector<TSummaryRow> SummaryRows(const TModeInput& in, const TModeBest& best, const TLang& lang,
                                     std::string_view decimalSeparator);

} // namespace quillmar
