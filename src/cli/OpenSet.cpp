// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <utility>
#include <variant>

#include "Commands.h"
#include "ExitStatus.h"
#include "OutputFiles.h"
#include "results/SetFile.h"

namespace quillmar::cli {

int OpenSet(const TCliOptions& opt, const TCliContext& context) {
    const TLang& lang = context.Lang();
    auto read = ReadSetFile(opt.open, {context.stop, {}}, opt.jobs);
    if (const auto* refusal = std::get_if<TSetRefusal>(&read)) {
        // A cancelled reading says so as a refused one does.
        std::cerr << opt.open << ": " << SetRefusalText(*refusal, lang) << '\n';
        return refusal->kind == TSetRefusal::Kind::Cancelled ? ExitInterrupted : ExitRefusedFile;
    }
    TSetContents set = std::get<TSetFileContents>(std::move(read)).set;
    // The options given override what the file stores.
    set.assumptions = opt.check.Read(lang, context.locale.decimalSeparator, opt.KeepsAssumptions(),
                                     set.assumptions);
    // Converting a set of no runs would write files of nothing: the asked files keep theirs.
    if (set.takes.empty() && opt.FilesAsked()) {
        TellFilesKept(opt, opt.open + " holds no runs");
        return ExitRefusedFile;
    }
    if (opt.json || opt.check.Asked() || opt.check.PlanAsked()) {
        TRunLines lines = opt.Lines();
        lines.assumptions = set.assumptions;
        PrintSetLines(set, lines, lang, context.locale.decimalSeparator, std::cout);
        std::cout.flush();
    }
    return WriteSetFiles(opt, set, context);
}

} // namespace quillmar::cli
