// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the core: each function takes and gives plain JavaScript values. The
// set of runs lives here, in the module's memory, one per page (its worker); the page only
// shows what these functions hand back.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "PageInput.h"
#include "results/CsvTable.h"
#include "results/DependencyGraph.h"
#include "results/GraphValues.h"
#include "results/ReportFile.h"
#include "results/SetFile.h"
#include "results/TakeCheck.h"
#include "solver/BestModeText.h"
#include "solver/ModeCheckText.h"
#include "solver/NumberText.h"
#include "solver/ProcessPlanText.h"
#include "solver/SeriesRun.h"
#include "solver/SolveRun.h"

namespace quillmar::web {

namespace {

using emscripten::val;

const std::vector<TLang>& Langs() {
    static const std::vector<TLang> langs = FillLangs();
    return langs;
}

const std::vector<TMaterials>& Materials() {
    static const std::vector<TMaterials> materials = FillMaterials();
    return materials;
}

const TLang& LangOf(int index) {
    return Langs()[index == 1 ? 1 : 0];
}

// The set and the last run, which Add puts into it; and the last input that was read, which
// the plan needs (a run whose search failed or accepted nothing has one too).
struct TSession {
    std::vector<TTakes> set;
    std::optional<TTakes> last;
    std::optional<TModeInput> planInput;
};

TSession& Session() {
    static TSession session;
    return session;
}

// A JavaScript array of make(item) for each item.
template <typename Items, typename Make> val ArrayOf(const Items& items, Make make) {
    val array = val::array();
    for (const auto& item : items)
        array.call<void>("push", make(item));
    return array;
}

val Object(std::initializer_list<std::pair<const char*, val>> members) {
    val object = val::object();
    for (const auto& [name, value] : members)
        object.set(name, value);
    return object;
}

val Strings(const std::vector<std::string>& texts) {
    return ArrayOf(texts, [](const std::string& text) { return val(text); });
}

// Bytes as a Uint8Array of their own, so that a file the page offers is exactly these bytes.
val Bytes(std::string_view bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
}

// The log as quillmar-cli prints it: every line followed by a line feed.
class TPrintedText final : public TLogSink {
public:
    void AddLine(std::string_view line) override {
        text.append(line);
        text += '\n';
    }
    std::string text;
};

// A run control whose progress goes to the page's function, which answers whether the user
// has asked to stop; the answer reaches the core as its stop request.
class TPageControl {
public:
    explicit TPageControl(val progress) : progress_(std::move(progress)) {}

    TRunControl Control() {
        return {stop_.get_token(), [this](const TRunProgress& p) { Tell(p.share, p.accepted); }};
    }
    void Tell(double share, std::size_t count) {
        if (progress_.isUndefined() || progress_.isNull())
            return;
        if (progress_(share, static_cast<double>(count)).as<bool>())
            stop_.request_stop();
    }
    bool Stopped() const { return stop_.stop_requested(); }

private:
    val progress_;
    std::stop_source stop_;
};

val BestObject(const TModeBest& best) {
    val out = val::object();
    out.set("alpha", best.alpha);
    out.set("h", best.h);
    out.set("delta", best.delta);
    out.set("pogreshnost", best.pogreshnost);
    out.set("V2", best.V2);
    out.set("V3", best.V3);
    out.set("t", best.t);
    out.set("accepted", ModeAccepted(best));
    return out;
}

val CheckObject(const TModeCheck& check, const TLang& lang, const std::string& sep) {
    const val rows = ArrayOf(CheckRows(check, lang, sep), [&lang](const TCheckRow& row) {
        return Object({{"key", val(row.key)},
                       {"value", val(CheckRowValue(row, lang))},
                       {"outOfRange", val(!row.outOfRange.empty())}});
    });
    const auto warnings = SummaryWarnings(check, lang);
    val out = val::object();
    out.set("rows", rows);
    out.set("warnings", Strings({warnings.begin(), warnings.end()}));
    return out;
}

// The check's assumptions from the page's texts (keyed by the command line's option names);
// the first text that is not a number in range gives its message instead.
std::variant<TCheckAssumptions, std::string> Assumptions(val texts, const TLang& lang,
                                                         const std::string& sep) {
    TCheckAssumptions a;
    if (texts.isUndefined() || texts.isNull())
        return a;
    static const std::pair<const char*, TAssumption> keys[] = {
        {"band", TAssumption::Band},
        {"pass-limit", TAssumption::PassLimit},
        {"efficiency", TAssumption::Efficiency},
        {"density", TAssumption::Density},
        {"price", TAssumption::Price},
        {"wire-diameter", TAssumption::WireDiameter},
        {"wires", TAssumption::Wires},
        {"pitch", TAssumption::Pitch},
        {"surface-speed", TAssumption::SurfaceSpeed},
        {"run-off", TAssumption::RunOff},
        {"allowance", TAssumption::Allowance},
        {"hourly-cost", TAssumption::HourlyCost}};
    for (const auto& [key, which] : keys) {
        const val text = texts[key];
        if (text.isUndefined() || text.isNull())
            continue;
        if (!ReadAssumption(a, which, text.as<std::string>(), sep))
            return AssumptionError(which, lang, sep);
    }
    return a;
}

// The plan as quillmar-cli --plan prints it: the notice (empty when there is none) and the rows.
val PlanObject(const TProcessPlan& plan, const TLang& lang, const std::string& sep) {
    return Object({{"notice", val(PlanNotice(plan, lang, sep))},
                   {"rows", ArrayOf(PlanRows(plan, lang, sep), [](const TPlanRow& row) {
                        return Object({{"key", val(row.key)},
                                       {"value", val(row.value)},
                                       {"warning", val(row.warning)}});
                    })}});
}

// The check of the last accepted run and the plan of the last input read, under the
// assumptions given; null for what there is none of.
void SetCheckAndPlan(val& out, const TCheckAssumptions& a, const TLang& lang,
                     const std::string& sep) {
    out.set("check",
            Session().last ? CheckObject(TakeCheck(*Session().last, a), lang, sep) : val::null());
    out.set("plan", Session().planInput
                        ? PlanObject(PlanProcess(*Session().planInput, a), lang, sep)
                        : val::null());
}

// solve(input, time, progress[, assumptions]): one run, as quillmar-cli makes it.
val SolveRun(val input, val time, val progress, val assumptionTexts) {
    val out = val::object();
    out.set("log", std::string());
    out.set("summary", val::array());
    out.set("best", val::null());
    out.set("check", val::null());
    out.set("plan", val::null());
    out.set("error", val::null());
    Session().last.reset();
    Session().planInput.reset();
    const auto read = ReadPageInput(input, Materials().size());
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        out.set("error", *refusal);
        out.set("status", 64);
        return out;
    }
    const TPageInput& in = std::get<TPageInput>(read);
    const TLang& lang = LangOf(in.langIndex);
    TPrintedText printed;
    TPageControl control(progress);
    const TSolveRun run =
        Solve(in.fields, Materials(), lang, in.locale, ReadStamp(time), printed, control.Control());
    // As bytes: the page decodes a log of many megabytes far faster than a string is made here.
    out.set("log", Bytes(printed.text));
    const auto assumptions = Assumptions(assumptionTexts, lang, in.locale.decimalSeparator);
    const auto* a = std::get_if<TCheckAssumptions>(&assumptions);
    if (!a)
        out.set("checkError", std::get<std::string>(assumptions));
    if (run.failure != RunFailureKind::Conversion && run.failure != RunFailureKind::Cancelled)
        Session().planInput = run.input;
    if (run.failure) {
        if (a)
            SetCheckAndPlan(out, *a, lang, in.locale.decimalSeparator);
        const auto kind = *run.failure;
        out.set("cancelled", kind == RunFailureKind::Cancelled);
        if (kind != RunFailureKind::Cancelled)
            out.set("error", FailureText(kind, lang));
        out.set("status", kind == RunFailureKind::Conversion ? 1
                          : kind == RunFailureKind::General  ? 2
                                                             : 130);
        return out;
    }
    const val rows = ArrayOf(run.rows, [](const TSummaryRow& row) {
        return Object({{"key", val(row.key)}, {"value", val(row.value)}});
    });
    out.set("summary", rows);
    out.set("best", BestObject(run.best));
    out.set("status", ModeAccepted(run.best) ? 0 : 3);
    Session().last = MakeTake(run, in.langIndex, in.locale);
    if (a)
        SetCheckAndPlan(out, *a, lang, in.locale.decimalSeparator);
    return out;
}

// The last run's check and plan under other assumptions: {check, plan}, or {error} for a text
// that is not a number in range.
val CheckLast(val assumptionTexts, int langIndex, std::string sep) {
    const TLang& lang = LangOf(langIndex);
    const auto assumptions = Assumptions(assumptionTexts, lang, sep);
    val out = val::object();
    if (const auto* error = std::get_if<std::string>(&assumptions))
        out.set("error", *error);
    else
        SetCheckAndPlan(out, std::get<TCheckAssumptions>(assumptions), lang, sep);
    return out;
}

int AddLast() {
    if (Session().last)
        Session().set.push_back(*Session().last);
    return static_cast<int>(Session().set.size());
}

int ResetSet() {
    Session().set.clear();
    return 0;
}

// The set's runs as the set's table shows them, to 15 significant digits.
val SetRows(std::string sep) {
    val rows = val::array();
    int number = 0;
    for (const TTakes& take : Session().set) {
        const TBestModeTexts b = BestModeFullTexts(BestOf(take), sep);
        rows.call<void>("push",
                        Strings({std::to_string(++number), take.MaterialName, Fmt(take.V1, sep),
                                 Fmt(take.D, sep), Fmt(take.L, sep), Fmt(take.d, sep),
                                 Fmt(take.n, sep), Fmt(take.deltaRequired, sep), b.h, b.alpha,
                                 b.delta, b.pogreshnost, b.V2, b.V3, b.t}));
    }
    return rows;
}

val Report(int langIndex) {
    return Bytes(ReportFileBytes(Session().set, LangOf(langIndex)));
}

val Csv(int langIndex, std::string sep, val assumptionTexts) {
    const TLang& lang = LangOf(langIndex);
    const auto assumptions = Assumptions(assumptionTexts, lang, sep);
    const auto* a = std::get_if<TCheckAssumptions>(&assumptions);
    return Bytes(CsvTableBytes(Session().set, lang, sep, a ? *a : TCheckAssumptions{}));
}

val SetFile() {
    TSetContents set;
    set.takes = Session().set;
    return Bytes(SetFileBytes(set));
}

// openSet(text, langIndex, replace, progress): reads a set file's text, makes each run again
// and checks it; the set is changed only when the whole file is taken.
val OpenSet(std::string bytes, int langIndex, bool replace, val progress) {
    val out = val::object();
    auto read = ParseSetFile(bytes);
    TPageControl control(progress);
    if (auto* file = std::get_if<TSetFileContents>(&read))
        if (auto refusal = CheckSetRuns(file->set.takes, control.Control()))
            read = *refusal;
    if (const auto* refusal = std::get_if<TSetRefusal>(&read)) {
        out.set("cancelled", refusal->kind == TSetRefusal::Kind::Cancelled);
        out.set("error", SetRefusalText(*refusal, LangOf(langIndex)));
        return out;
    }
    auto& takes = std::get<TSetFileContents>(read).set.takes;
    // The page keeps its runs in one list, without groups.
    for (TTakes& take : takes)
        take.Group = 0;
    auto& set = Session().set;
    if (replace)
        set.clear();
    set.insert(set.end(), std::make_move_iterator(takes.begin()),
               std::make_move_iterator(takes.end()));
    out.set("error", val::null());
    out.set("count", static_cast<double>(set.size()));
    return out;
}

// series(input, field, from, to, step, clock, progress, onStep): a series of runs with one
// field varied, each run that succeeds added to the set. onStep(value, best or null, error)
// hears each value in order.
val Series(val input, int field, std::string from, std::string to, std::string step, val clock,
           val progress, val onStep) {
    val out = val::object();
    out.set("error", val::null());
    const auto read = ReadPageInput(input, Materials().size());
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        out.set("error", *refusal);
        return out;
    }
    const TPageInput& in = std::get<TPageInput>(read);
    const TLang& lang = LangOf(in.langIndex);
    const auto values = ReadSeriesValues(from, to, step, in.locale.decimalSeparator);
    if (const auto* refusal = std::get_if<SeriesRefusal>(&values)) {
        out.set("error", SeriesRefusalText(*refusal, lang));
        return out;
    }
    TPageControl control(progress);
    auto& set = Session().set;
    const TSeriesOutcome outcome = RunSeries(
        in.fields, static_cast<TSeriesField>(field), std::get<std::vector<double>>(values),
        Materials(), lang, in.locale, [&clock] { return ReadStamp(clock()); },
        [&](TSeriesStep& s) {
            if (s.run.Succeeded())
                set.push_back(MakeTake(s.run, in.langIndex, in.locale));
            if (!onStep.isUndefined())
                onStep(s.valueText, s.run.Succeeded() ? BestObject(s.run.best) : val::null(),
                       s.run.failure && *s.run.failure != RunFailureKind::Cancelled
                           ? val(FailureText(*s.run.failure, lang))
                           : val::null());
        },
        control.Control(), 1);
    if (outcome.refused)
        out.set("error", FailureText(*outcome.refused, lang));
    out.set("succeeded", static_cast<double>(outcome.succeeded));
    out.set("failed", static_cast<double>(outcome.failed.size()));
    out.set("cancelled", outcome.cancelled);
    out.set("count", static_cast<double>(set.size()));
    return out;
}

val Axis(const TGraphAxis& axis) {
    return Object({{"title", val(axis.title)},
                   {"min", val(axis.min)},
                   {"max", val(axis.max)},
                   {"ticks", ArrayOf(axis.ticks, [](const TGraphTick& tick) {
                        return Object({{"value", val(tick.value)}, {"text", val(tick.text)}});
                    })}});
}

// graph(item, value, langIndex, sep): the graph window's picture of the set.
val Graph(int item, int value, int langIndex, std::string sep) {
    const TLang& lang = LangOf(langIndex);
    const TDependencyGraph graph =
        BuildDependencyGraph(Session().set, item, lang, {sep, sep == "," ? " " : ","}, value);
    val out = val::object();
    out.set("title", graph.title);
    out.set("left", Axis(graph.left));
    out.set("bottom", Axis(graph.bottom));
    const val points = ArrayOf(graph.points, [](const TGraphPoint& p) {
        return Object(
            {{"x", val(p.x)}, {"y", val(p.y)}, {"number", val(p.number)}, {"mark", val(p.mark)}});
    });
    out.set("points", points);
    out.set("items", Strings(DependencyItems(lang, value)));
    out.set("values", Strings(GraphValueItems(lang)));
    return out;
}

int MostVarying() {
    return MostVaryingValue(Session().set);
}

// The texts of one language, as the language table holds them.
val Texts(int langIndex) {
    const TLang& l = LangOf(langIndex);
    val out = val::object();
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"LabelCaptions", &l.LabelCaptions},
        {"Buttons", &l.Buttons},
        {"GroupCaptions", &l.GroupCaptions},
        {"Tabs", &l.Tabs},
        {"Reports", &l.Reports},
        {"Units", &l.Units},
        {"Errors", &l.Errors},
        {"Progress", &l.Progress},
        {"Series", &l.Series},
        {"SeriesFields", &l.SeriesFields},
        {"TableColumns", &l.TableColumns},
        {"PictureFilters", &l.PictureFilters},
        {"ModeCheck", &l.ModeCheck},
        {"CheckAssumptions", &l.CheckAssumptions},
        {"Plan", &l.Plan},
        {"SetFile", &l.SetFile},
        {"GraphValues", &l.GraphValues},
        {"Tips", &l.Tips},
        {"SeriesTips", &l.SeriesTips},
        {"Web", &l.Web},
    };
    for (const auto& [name, list] : lists)
        out.set(name, Strings(*list));
    out.set("Lang", l.Lang);
    out.set("Code", l.Code);
    out.set("CsvFilter", l.CsvFilter);
    return out;
}

val MaterialList(std::string sep) {
    return ArrayOf(Materials(), [&sep](const TMaterials& m) {
        return Object({{"name", val(m.Name)}, {"velocity", val(Fmt(m.Velocity, sep))}});
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(quillmar) {
    emscripten::function("solve", &SolveRun);
    emscripten::function("check", &CheckLast);
    emscripten::function("add", &AddLast);
    emscripten::function("reset", &ResetSet);
    emscripten::function("setRows", &SetRows);
    emscripten::function("report", &Report);
    emscripten::function("csv", &Csv);
    emscripten::function("setFile", &SetFile);
    emscripten::function("openSet", &OpenSet);
    emscripten::function("series", &Series);
    emscripten::function("graph", &Graph);
    emscripten::function("mostVarying", &MostVarying);
    emscripten::function("texts", &Texts);
    emscripten::function("materials", &MaterialList);
}

} // namespace quillmar::web
