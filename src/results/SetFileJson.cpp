// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetFileJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Overloaded.h"
#include "solver/NumberText.h"
#include "tables/LangCodes.h"

namespace quillmar::setfile {

namespace {

// The field texts by their names in the file.
struct TFieldName {
    const char* name;
    // A pointer to member lets one table serve RunJson, ReadRun and IsRunMember alike: an entry
    // added to the table is written, kept by the parser and demanded on reading without further
    // code.
    std::string TFieldTexts::*text;
};
// The order here is the order in the file, since the JSON type keeps members as inserted. ReadRun
// demands each name, so a file written before an entry was added would be refused for lacking it.
constexpr TFieldName FieldNames[] = {
    {"diameter", &TFieldTexts::diameter},
    {"length", &TFieldTexts::length},
    {"nozzle", &TFieldTexts::nozzle},
    {"rpm", &TFieldTexts::rpm},
    {"thickness", &TFieldTexts::thickness},
    {"hFrom", &TFieldTexts::hFrom},
    {"hTo", &TFieldTexts::hTo},
    {"alphaFrom", &TFieldTexts::alphaFrom},
    {"alphaTo", &TFieldTexts::alphaTo},
};

// The same scheme for the figures of the best mode, which are plain doubles in the run itself
// rather than texts in its recipe.
struct TBestName {
    const char* name;
    double TTakes::*value;
};
constexpr TBestName BestNames[] = {
    {"alpha", &TTakes::alpha}, {"h", &TTakes::h},
    {"delta", &TTakes::delta}, {"pogreshnost", &TTakes::pogreshnost},
    {"V2", &TTakes::V2},       {"V3", &TTakes::V3},
    {"t", &TTakes::t},
};

// An assumption's members in the file: its name, or a window's two, the name followed by Min
// and Max.
std::vector<std::string> MemberNames(const TAssumptionInfo& info) {
    const std::string name(info.fileName);
    // The lower end comes first: AssumptionsJson, ReadMember and ReadAssumptions pick the ends by
    // index 0 and 1.
    if (std::holds_alternative<TWindowMembers>(info.member))
        return {name + "Min", name + "Max"};
    return {name};
}

// One member's value into `a`: a number in the assumption's range, a whole one for a count,
// or null for one that may be empty; false for anything else.
bool ReadMember(TCheckAssumptions& a, const TAssumptionInfo& info, const std::string& name,
                const json& value) {
    // The type test has to stand first, as get<double> throws on a value that is no number. Both
    // bounds belong to the range.
    const bool inRange = value.is_number() && value.get<double>() >= info.range.min &&
                         value.get<double>() <= info.range.max;
    // The kind of member held in info.member picks the branch. On false `a` is left as it was, and
    // ReadAssumptions reports the name.
    return std::visit(TOverloaded{
                          [&](TNumberMember member) {
                              if (inRange)
                                  a.*member = value.get<double>();
                              return inRange;
                          },
                          [&](TOptionalMember member) {
                              if (value.is_null())
                                  (a.*member).reset();
                              else if (inRange)
                                  a.*member = value.get<double>();
                              return inRange || value.is_null();
                          },
                          // A whole number, however it is written: 2 and 2.0 alike, as the
                          // option reads them.
                          [&](TCountMember member) {
                              // With a range that admits them, 2.0 passes and 2.5 fails, its floor
                              // being 2. The range test runs before the cast to int below, so only
                              // a value within the assumption's bounds is converted.
                              const bool whole =
                                  inRange && value.get<double>() == std::floor(value.get<double>());
                              if (whole)
                                  a.*member = static_cast<int>(value.get<double>());
                              return whole;
                          },
                          [&](TWindowMembers members) {
                              // Only the end that `name` stands for is set. The two ends are not
                              // compared here because the other may still hold its default, to be
                              // replaced by a later call.
                              if (inRange)
                                  a.*(name == MemberNames(info)[0] ? members.min : members.max) =
                                      value.get<double>();
                              return inRange;
                          },
                      },
                      info.member);
}

// Zero padding gives each part a fixed width, which ReadTime relies on to find the parts by
// position. Nothing finer than the minute is written.
std::string TimeText(const TLocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return text;
}

std::optional<TLocalDateTime> ReadTime(const std::string& text) {
    // YYYY-MM-DDTHH:MM, every digit where it belongs.
    constexpr std::string_view Shape = "dddd-dd-ddTdd:dd";
    // Equal lengths are settled first so that the loop below can index both texts by the same i.
    if (text.size() != Shape.size())
        return std::nullopt;
    for (std::size_t i = 0; i < Shape.size(); ++i)
        if (Shape[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != Shape[i])
            return std::nullopt;
    // std::stoi cannot throw here: the shape test has left only digits at these places, four at
    // most.
    const auto number = [&](std::size_t at, std::size_t digits) {
        return std::stoi(text.substr(at, digits));
    };
    // "2031-04-09T07:30" gives 2031, 4, 9, 7 and 30; each offset skips the separator before its
    // part.
    TLocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2)};
    // Hour and minute need no lower bound, being read from digits without a sign.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59)
        return std::nullopt;
    return t;
}

// Returns a reference into `object`, which must outlive its use. `path` carries its own trailing
// dot, so a missing member is named as in "best.h".
const json& Member(const json& object, const char* name, const std::string& path) {
    if (!object.is_object() || !object.contains(name))
        throw TBadField{path + name};
    return object.at(name);
}

// A missing member and one that is no string are reported alike, by the member's full name.
std::string Text(const json& object, const char* name, const std::string& path = {}) {
    const json& value = Member(object, name, path);
    if (!value.is_string())
        throw TBadField{path + name};
    return value.get<std::string>();
}

} // namespace

// DistinctAssumptions also uses this text to tell sets apart, so two sets that differ only in
// something the table does not list would be merged into one.
json AssumptionsJson(const TCheckAssumptions& a) {
    json out = json::object();
    for (const TAssumptionInfo& info : AssumptionTable()) {
        const std::vector<std::string> names = MemberNames(info);
        std::visit(TOverloaded{
                       [&](TNumberMember member) { out[names[0]] = a.*member; },
                       [&](TOptionalMember member) {
                           // Null is written rather than the member left out, because a missing
                           // member would come back as its default and not as empty.
                           out[names[0]] = a.*member ? json(*(a.*member)) : json(nullptr);
                       },
                       [&](TCountMember member) { out[names[0]] = a.*member; },
                       [&](TWindowMembers members) {
                           out[names[0]] = a.*members.min;
                           out[names[1]] = a.*members.max;
                       },
                   },
                   info.member);
    }
    return out;
}

std::variant<TCheckAssumptions, std::string> ReadAssumptions(const json& object,
                                                             std::string_view path) {
    TCheckAssumptions a;
    if (!object.is_object())
        return std::string(path);
    const std::string Path = std::string(path) + ".";
    for (const TAssumptionInfo& info : AssumptionTable())
        for (const std::string& name : MemberNames(info))
            if (object.contains(name) && !ReadMember(a, info, name, object.at(name)))
                return Path + name;
    // A window's ends against each other once both are read: the end that moved from its
    // default is at fault, the top when both did.
    const TCheckAssumptions defaults;
    // A file may give one end alone, which is then held against the other's default. With defaults
    // of 1 and 5, say, a file giving only a Min of 7 fails as 7 > 5; the top still equals its
    // default, so index 0 names Min. Equal ends pass.
    for (const TAssumptionInfo& info : AssumptionTable())
        if (const auto* members = std::get_if<TWindowMembers>(&info.member))
            if (a.*members->min > a.*members->max)
                return Path + MemberNames(info)[a.*members->max != defaults.*members->max ? 1 : 0];
    return a;
}

// The result points at the runs' own assumptions and copies none, so `takes` must stay alive and
// unchanged while it is used. ofRun runs parallel to `takes`.
TAssumptionSets DistinctAssumptions(const std::vector<TTakes>& takes) {
    TAssumptionSets out;
    out.ofRun.reserve(takes.size());
    // Runs of one share are found by it; shares of equal figures by their text, so that the
    // file holds each set once however the runs came by theirs.
    std::unordered_map<const void*, std::size_t> byShare;
    std::map<std::string, std::size_t> byText;
    for (const TTakes& take : takes) {
        // Looking up the share first spares making the JSON text again for each run that has it.
        const auto known = byShare.find(take.Assumptions.Share());
        if (known != byShare.end()) {
            out.ofRun.push_back(known->second);
            continue;
        }
        // The size of out.sets is the index a new set would get; if the text is known, emplace
        // changes nothing and `at` gives the earlier index. For runs with shares A, B, A, C, where
        // B's figures equal A's and C's differ, ofRun becomes 0, 0, 0, 1 and two sets are kept.
        const auto [at, added] =
            byText.emplace(AssumptionsJson(take.Assumptions.Get()).dump(), out.sets.size());
        if (added)
            out.sets.push_back(&take.Assumptions.Get());
        // Remembered for a known text too, so that later runs of this share take the short way
        // above.
        byShare.emplace(take.Assumptions.Share(), at->second);
        out.ofRun.push_back(at->second);
    }
    return out;
}

json AssumptionSetsJson(const TAssumptionSets& sets) {
    json list = json::array();
    // Runs refer to a set by its position, so the list must keep this order and leave none out.
    for (const TCheckAssumptions* a : sets.sets)
        list.push_back(AssumptionsJson(*a));
    return list;
}

std::variant<std::vector<TSharedAssumptions>, std::string> ReadAssumptionSets(const json& list) {
    constexpr std::string_view Name = "assumptionSets";
    if (!list.is_array())
        return std::string(Name);
    std::vector<TSharedAssumptions> sets;
    sets.reserve(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        // The path carries the index from 0, so a fault in the third set is named under
        // "assumptionSets[2]".
        auto read = ReadAssumptions(list[k], std::string(Name) + "[" + std::to_string(k) + "]");
        if (const auto* field = std::get_if<std::string>(&read))
            return *field;
        sets.emplace_back(std::get<TCheckAssumptions>(read));
    }
    return sets;
}

json RunJson(const TTakes& take, std::size_t assumptions) {
    const TRunRecipe& r = take.Recipe;
    json fields = json::object();
    for (const auto& f : FieldNames)
        fields[f.name] = r.fields.*f.text;
    // A negative index means the material was given by its velocity text. One of the two members
    // is written, and ReadRun tells the cases apart by whether "row" is there.
    json material = r.fields.materialIndex < 0 ? json{{"velocity", r.fields.materialText}}
                                               : json{{"row", r.fields.materialIndex}};
    json best = json::object();
    for (const auto& b : BestNames)
        best[b.name] = take.*b.value;
    return {
        {"fields", std::move(fields)},
        {"material", std::move(material)},
        {"language", LangCode(r.langIndex)},
        {"decimalSeparator", r.locale.decimalSeparator},
        {"timeSeparator", r.locale.timeSeparator},
        {"time", TimeText(r.stamp)},
        {"best", std::move(best)},
        {"group", take.Group},
        {"note", take.Note},
        {"assumptions", assumptions},
    };
}

// TSetReader passes over any name not known here before ReadRun sees it. A new member must
// therefore be listed as well as read: a required one would otherwise be reported missing, an
// optional one silently dropped.
bool IsRunMember(const std::string& name) {
    static const auto known = [] {
        std::vector<std::string> names = {
            "fields",        "material", "language", "decimalSeparator",
            "timeSeparator", "time",     "best",     "row",
            "velocity",      "group",    "note",     "assumptions"};
        for (const auto& f : FieldNames)
            names.emplace_back(f.name);
        for (const auto& b : BestNames)
            names.emplace_back(b.name);
        return names;
    }();
    return std::find(known.begin(), known.end(), name) != known.end();
}

// TakeRun catches TBadField alone, so each value's type is tested before it is taken out; the JSON
// library's own type error would escape the parse.
TTakes ReadRun(const json& run) {
    TTakes take;
    TRunRecipe& r = take.Recipe;
    const json& fields = Member(run, "fields", "");
    for (const auto& f : FieldNames)
        r.fields.*f.text = Text(fields, f.name, "fields.");
    const json& material = Member(run, "material", "");
    if (material.is_object() && material.contains("row")) {
        const json& row = material.at("row");
        // A row written as 3.0 is no integer and is refused. The comparison is made in long long,
        // before the narrowing to int, so a huge number cannot wrap round to a valid row.
        if (!row.is_number_integer() || row.get<long long>() < 0 ||
            row.get<long long>() >= static_cast<long long>(FillMaterials().size()))
            throw TBadField{"material.row"};
        r.fields.materialIndex = row.get<int>();
        r.fields.materialText.clear();
    } else {
        // Also reached when "material" is no object at all; Text then names "material.velocity".
        // If both members are present, the row wins.
        r.fields.materialIndex = -1;
        r.fields.materialText = Text(material, "velocity", "material.");
    }
    const std::string lang = Text(run, "language");
    const auto langIndex = LangIndexOf(lang);
    if (!langIndex)
        throw TBadField{"language"};
    r.langIndex = *langIndex;
    r.locale.decimalSeparator = Text(run, "decimalSeparator");
    r.locale.timeSeparator = Text(run, "timeSeparator");
    // Either would be written into every line of the run's log and report.
    if (!IsDecimalSeparator(r.locale.decimalSeparator))
        throw TBadField{"decimalSeparator"};
    if (!IsTimeSeparator(r.locale.timeSeparator))
        throw TBadField{"timeSeparator"};
    const auto stamp = ReadTime(Text(run, "time"));
    if (!stamp)
        throw TBadField{"time"};
    r.stamp = *stamp;
    const json& best = Member(run, "best", "");
    for (const auto& b : BestNames) {
        const json& value = Member(best, b.name, "best.");
        // Any number will do, so a figure written without a fraction, such as 2, is read as 2.0.
        if (!value.is_number())
            throw TBadField{std::string("best.") + b.name};
        take.*b.value = value.get<double>();
    }
    // Version 1 has neither: the group of runs added one by one, no note.
    if (run.contains("group")) {
        // Only the form is checked here. Whether the group exists is settled in Outcome, as
        // "groups" may follow the runs in the file.
        const json& group = run.at("group");
        if (!group.is_number_integer() || group.get<long long>() < 0)
            throw TBadField{"group"};
        take.Group = group.get<std::size_t>();
    }
    if (run.contains("note"))
        take.Note = Text(run, "note");
    return take;
}

std::optional<std::size_t> ReadAssumptionsIndex(const json& run) {
    if (!run.contains("assumptions"))
        return std::nullopt;
    const json& index = run.at("assumptions");
    // A null is refused, not taken as absent. The upper bound waits for Outcome, where the number
    // of sets is known.
    if (!index.is_number_integer() || index.get<long long>() < 0)
        throw TBadField{"assumptions"};
    return index.get<std::size_t>();
}

} // namespace quillmar::setfile
