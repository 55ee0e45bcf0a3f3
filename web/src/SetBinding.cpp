// SPDX-License-Identifier: GPL-3.0-or-later
// The page's set: Add and Reset, its table, its report, CSV and set file, and opening one.

#include <emscripten/bind.h>

#include "PageCheck.h"
#include "results/CsvTable.h"
#include "results/ReportFile.h"
#include "results/SetFile.h"
#include "solver/BestModeText.h"
#include "solver/NumberText.h"

namespace quillmar::web {

namespace {

// The last run into the set, under the assumptions the page's fields last gave.
int AddLast() {
    TResultSet& set = Session().set;
    if (Session().last) {
        TTakes take = *Session().last;
        take.Assumptions = set.NextAssumptions();
        set.Add(std::move(take));
    }
    return static_cast<int>(set.Size());
}

int ResetSet() {
    Session().set.Clear();
    return 0;
}

// The set's runs as the set's table shows them: the best mode rounded as its log rounds it, as
// the desktop's run list shows it; the downloads keep every digit.
val SetRows(std::string sep) {
    val rows = val::array();
    int number = 0;
    for (const TTakes& take : Session().set.Takes()) {
        const TBestModeTexts b = BestModeTexts(BestOf(take), sep);
        rows.call<void>("push",
                        Strings({std::to_string(++number), take.MaterialName, Fmt(take.V1, sep),
                                 Fmt(take.D, sep), Fmt(take.L, sep), Fmt(take.d, sep),
                                 Fmt(take.n, sep), Fmt(take.deltaRequired, sep), b.h, b.alpha,
                                 b.delta, b.pogreshnost, b.V2, b.V3, b.t}));
    }
    return rows;
}

val Report(int langIndex) {
    return Bytes(ReportFileBytes(Session().set.Takes(), LangOf(langIndex)));
}

// Each run under its own assumptions.
val Csv(int langIndex, std::string sep) {
    return Bytes(CsvTableBytes(Session().set.Takes(), LangOf(langIndex), sep));
}

// The set file, each run with its own assumptions, and the assumptions the page's fields show
// as the next run's; while one of them is no number in range, those the fields gave last.
val SetFile(int langIndex, std::string sep, val assumptionTexts) {
    TResultSet& set = Session().set;
    const auto assumptions = Assumptions(assumptionTexts, LangOf(langIndex), sep);
    if (const auto* a = std::get_if<TCheckAssumptions>(&assumptions))
        set.SetNextAssumptions(*a);
    return Bytes(SetFileBytes(set.Contents()));
}

// openSet(bytes, langIndex, sep, replace, progress): reads a set file's bytes (a Uint8Array,
// passed as they are, so that the core reads what the desktop reads), makes each run again and
// checks it; the set is changed only when the whole file is taken. A file opened in
// place of the set gives the texts of its assumptions, for the page's fields to show.
val OpenSet(std::string bytes, int langIndex, std::string sep, bool replace, val progress) {
    val out = val::object();
    auto read = ParseSetFile(bytes);
    TPageControl control(progress);
    if (auto* file = std::get_if<TSetFileContents>(&read))
        // The page runs on one thread.
        if (auto refusal = CheckSetRuns(file->set.takes, control.Control(), 1))
            read = *refusal;
    if (const auto* refusal = std::get_if<TSetRefusal>(&read)) {
        out.set("cancelled", refusal->kind == TSetRefusal::Kind::Cancelled);
        out.set("error", SetRefusalText(*refusal, LangOf(langIndex)));
        return out;
    }
    TResultSet& set = Session().set;
    TSetContents& contents = std::get<TSetFileContents>(read).set;
    if (replace)
        set.Load(std::move(contents));
    else
        set.Merge(std::move(contents));
    out.set("error", val::null());
    out.set("count", static_cast<double>(set.Size()));
    out.set("assumptions", replace ? AssumptionTexts(set.NextAssumptions(), sep) : val::null());
    return out;
}

} // namespace

EMSCRIPTEN_BINDINGS(SetBinding) {
    emscripten::function("add", &AddLast);
    emscripten::function("reset", &ResetSet);
    emscripten::function("setRows", &SetRows);
    emscripten::function("report", &Report);
    emscripten::function("csv", &Csv);
    emscripten::function("setFile", &SetFile);
    emscripten::function("openSet", &OpenSet);
}

} // namespace quillmar::web
