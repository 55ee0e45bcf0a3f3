// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <unordered_map>
#include <utility>
#include <variant>

#include "Commands.h"
#include "ExitStatus.h"
#include "OutputFiles.h"
#include "results/ResultSet.h"
#include "results/SetFile.h"

namespace quillmar::cli {

namespace {

// Each run's own assumptions with the options given over them, the runs of one share still
// sharing one.
void Override(TSetContents& set, const TCliOptions& opt, const TLang& lang,
              const std::string& sep) {
    const auto over = [&](const TCheckAssumptions& own) {
        return opt.check.Read(lang, sep, opt.KeepsAssumptions(), own);
    };
    set.nextAssumptions = over(set.nextAssumptions);
    std::unordered_map<const void*, TSharedAssumptions> made;
    for (TTakes& take : set.takes) {
        auto [at, added] = made.try_emplace(take.Assumptions.Share());
        if (added)
            at->second = over(take.Assumptions.Get());
        take.Assumptions = at->second;
    }
}

} // namespace

int OpenSet(const TCliOptions& opt, const TCliContext& context) {
    const TLang& lang = context.Lang();
    // The files' runs joined in order, each with its group, note and assumptions.
    TResultSet joined;
    for (const std::string& path : opt.open) {
        auto read = ReadSetFile(path, {context.stop, {}}, opt.jobs);
        if (const auto* refusal = std::get_if<TSetRefusal>(&read)) {
            // A cancelled reading says so as a refused one does.
            std::cerr << path << ": " << SetRefusalText(*refusal, lang) << '\n';
            return refusal->kind == TSetRefusal::Kind::Cancelled ? ExitInterrupted
                                                                 : ExitRefusedFile;
        }
        joined.Merge(std::get<TSetFileContents>(std::move(read)).set);
    }
    TSetContents set = joined.Release();
    Override(set, opt, lang, context.locale.decimalSeparator);
    // Converting a set of no runs would write files of nothing: the asked files keep theirs.
    if (set.takes.empty() && opt.FilesAsked()) {
        TellFilesKept(opt, opt.open.size() == 1 ? opt.open[0] + " holds no runs"
                                                : "the files of --open hold no runs");
        return ExitRefusedFile;
    }
    if (opt.json || opt.check.Asked() || opt.check.PlanAsked())
        PrintSetLines(set, opt.Lines(), lang, context.locale.decimalSeparator, std::cout);
    std::cout.flush();
    return WriteSetFiles(opt, set, context);
}

} // namespace quillmar::cli
