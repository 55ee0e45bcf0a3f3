// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFiles.h"

#include <iostream>
#include <vector>

#include "ExitStatus.h"
#include "SystemLocale.h"
#include "base/FileReplace.h"
#include "results/CsvTable.h"
#include "results/ProcessSheet.h"
#include "results/ReportFile.h"
#include "results/SetFile.h"
#include "tables/FileErrorText.h"

namespace quillmar::cli {

// Writes a set of runs to the files the options name, or says on standard error that they were
// left alone. The files go in a fixed order, report, CSV, set and sheet, through one helper that
// reports a failure and turns it into an exit status. The first failure ends the sequence, so
// later files are not attempted, while those written before it stay.
void TellFilesKept(const TCliOptions& opt, const std::string& why) {
    for (const std::string* path : {&opt.report, &opt.csv, &opt.set, &opt.sheet})
        if (!path->empty())
            std::cerr << "quillmar-cli: " << why << "; " << *path << " left as it was\n";
}

int WriteSetFiles(const TCliOptions& opt, const TSetContents& contents,
                  const TCliContext& context) {
    const std::vector<TTakes>& set = contents.takes;
    // A series with no successful run has nothing to write: files already there keep theirs.
    if (set.empty()) {
        TellFilesKept(opt, "no run succeeded");
        // Success here means only that no write failed; that no run succeeded is told by the
        // message, not by this status.
        return ExitSuccess;
    }
    const TLang& lang = context.Lang();
    const std::string& sep = context.locale.decimalSeparator;
    const std::stop_token& stop = context.stop;
    const auto write = [&stop, &lang](const std::string& path, const TByteSource& source) {
        const auto error = WriteFileReplacing(path, source, stop);
        if (!error)
            return ExitSuccess;
        std::cerr << "quillmar-cli: cannot write " << path << ": " << FileErrorText(*error, lang)
                  << '\n';
        // Once a stop is requested, a failed write counts as interrupted whatever its error was.
        return stop.stop_requested() ? ExitInterrupted : ExitCannotWrite;
    };
    // ExitSuccess is 0, so the condition holds only for a failure, which is returned at once.
    if (!opt.report.empty())
        if (const int status =
                write(opt.report, [&](const TBytePut& put) { WriteReport(set, lang, put); }))
            return status;
    if (!opt.csv.empty()) {
        // The whole table is built in memory before the write begins, unlike the report, which is
        // produced during it.
        const std::string table = CsvTableBytes(set, lang, sep);
        if (const int status = write(opt.csv, [&table](const TBytePut& put) { put(table); }))
            return status;
    }
    if (!opt.set.empty()) {
        const std::string file = SetFileBytes(contents);
        if (const int status = write(opt.set, [&file](const TBytePut& put) { put(file); }))
            return status;
    }
    if (!opt.sheet.empty()) {
        // The sheet takes a list of run indices; here it names the whole set in order, so three
        // runs give 0, 1, 2.
        std::vector<std::size_t> runs(set.size());
        for (std::size_t i = 0; i < runs.size(); ++i)
            runs[i] = i;
        // Made as it is written, a page at a time: a sheet of any size in the memory of one
        // page, and Ctrl+C heard at the next piece.
        const TLocalDateTime today = LocalNow();
        if (const int status = write(opt.sheet, [&](const TBytePut& put) {
                WriteProcessSheet(contents, runs, lang, sep, today, put);
            }))
            return status;
    }
    return ExitSuccess;
}

} // namespace quillmar::cli
