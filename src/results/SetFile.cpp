// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "base/FileDescriptor.h"
#include "base/FileReplace.h"
#include "solver/NumberText.h"

namespace quillmar {

namespace {

// Members keep the order they are written in, the order the README documents.
using json = nlohmann::ordered_json;

constexpr std::string_view FormatName = "quillmar-set";
constexpr const char* LangCodes[] = {"ru", "en"};

// The field texts by their names in the file.
struct TFieldName {
    const char* name;
    std::string TFieldTexts::*text;
};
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

// The assumptions by their names in the file; the wires, a whole number, stand apart.
struct TAssumptionName {
    const char* name;
    TAssumption which; // whose range a value must be in
    double TCheckAssumptions::*value;
    std::optional<double> TCheckAssumptions::*optional; // one that may be null
};
constexpr TAssumptionName AssumptionNames[] = {
    {"bandWidth", TAssumption::Band, &TCheckAssumptions::bandWidth, nullptr},
    {"passLimit", TAssumption::PassLimit, &TCheckAssumptions::passLimit, nullptr},
    {"efficiency", TAssumption::Efficiency, &TCheckAssumptions::efficiency, nullptr},
    {"density", TAssumption::Density, nullptr, &TCheckAssumptions::density},
    {"price", TAssumption::Price, nullptr, &TCheckAssumptions::price},
    {"wireDiameter", TAssumption::WireDiameter, &TCheckAssumptions::wireDiameter, nullptr},
    {"pitch", TAssumption::Pitch, nullptr, &TCheckAssumptions::pitch},
    {"surfaceSpeedMin", TAssumption::SurfaceSpeed, &TCheckAssumptions::surfaceSpeedMin, nullptr},
    {"surfaceSpeedMax", TAssumption::SurfaceSpeed, &TCheckAssumptions::surfaceSpeedMax, nullptr},
    {"runOff", TAssumption::RunOff, &TCheckAssumptions::runOff, nullptr},
    {"allowance", TAssumption::Allowance, &TCheckAssumptions::allowance, nullptr},
    {"hourlyCost", TAssumption::HourlyCost, nullptr, &TCheckAssumptions::hourlyCost},
};
constexpr const char* WiresName = "wires";

json AssumptionsJson(const TCheckAssumptions& a) {
    json out = json::object();
    for (const auto& n : AssumptionNames) {
        if (n.value)
            out[n.name] = a.*n.value;
        else
            out[n.name] = (a.*n.optional) ? json(*(a.*n.optional)) : json(nullptr);
        if (n.which == TAssumption::WireDiameter)
            out[WiresName] = a.wires;
    }
    return out;
}

// The assumptions a file's object gives over the defaults; a member it lacks keeps its
// default. Names the member that is not a number in its range.
std::variant<TCheckAssumptions, std::string> ReadAssumptions(const json& object) {
    constexpr std::string_view Path = "assumptions.";
    TCheckAssumptions a;
    if (!object.is_object())
        return std::string(Path.substr(0, Path.size() - 1));
    const auto inRange = [](const json& value, TAssumption which) {
        const TAssumptionRange range = AssumptionRange(which);
        return value.is_number() && value.get<double>() >= range.min &&
               value.get<double>() <= range.max;
    };
    for (const auto& n : AssumptionNames) {
        if (!object.contains(n.name))
            continue;
        const json& value = object.at(n.name);
        if (n.optional && value.is_null())
            (a.*n.optional).reset();
        else if (!inRange(value, n.which))
            return std::string(Path) + n.name;
        else if (n.value)
            a.*n.value = value.get<double>();
        else
            a.*n.optional = value.get<double>();
    }
    if (object.contains(WiresName)) {
        const json& wires = object.at(WiresName);
        if (!wires.is_number_integer() || !inRange(wires, TAssumption::Wires))
            return std::string(Path) + WiresName;
        a.wires = wires.get<int>();
    }
    if (a.surfaceSpeedMin > a.surfaceSpeedMax)
        return std::string(Path) + "surfaceSpeedMin";
    return a;
}

std::string TimeText(const TLocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return text;
}

std::optional<TLocalDateTime> ReadTime(const std::string& text) {
    // YYYY-MM-DDTHH:MM, every digit where it belongs.
    constexpr std::string_view Shape = "dddd-dd-ddTdd:dd";
    if (text.size() != Shape.size())
        return std::nullopt;
    for (std::size_t i = 0; i < Shape.size(); ++i)
        if (Shape[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != Shape[i])
            return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t digits) {
        return std::stoi(text.substr(at, digits));
    };
    TLocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2)};
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59)
        return std::nullopt;
    return t;
}

json RunJson(const TTakes& take) {
    const TRunRecipe& r = take.Recipe;
    json fields = json::object();
    for (const auto& f : FieldNames)
        fields[f.name] = r.fields.*f.text;
    json material = r.fields.materialIndex < 0 ? json{{"velocity", r.fields.materialText}}
                                               : json{{"row", r.fields.materialIndex}};
    json best = json::object();
    for (const auto& b : BestNames)
        best[b.name] = take.*b.value;
    return {
        {"fields", std::move(fields)},
        {"material", std::move(material)},
        {"language", LangCodes[r.langIndex == 1 ? 1 : 0]},
        {"decimalSeparator", r.locale.decimalSeparator},
        {"timeSeparator", r.locale.timeSeparator},
        {"time", TimeText(r.stamp)},
        {"best", std::move(best)},
        {"group", take.Group},
        {"note", take.Note},
    };
}

// Thrown while reading one run: names the field at fault.
struct TBadField {
    std::string name;
};

const json& Member(const json& object, const char* name, const std::string& path) {
    if (!object.is_object() || !object.contains(name))
        throw TBadField{path + name};
    return object.at(name);
}

std::string Text(const json& object, const char* name, const std::string& path = {}) {
    const json& value = Member(object, name, path);
    if (!value.is_string())
        throw TBadField{path + name};
    return value.get<std::string>();
}

TTakes ReadRun(const json& run) {
    TTakes take;
    TRunRecipe& r = take.Recipe;
    const json& fields = Member(run, "fields", "");
    for (const auto& f : FieldNames)
        r.fields.*f.text = Text(fields, f.name, "fields.");
    const json& material = Member(run, "material", "");
    if (material.is_object() && material.contains("row")) {
        const json& row = material.at("row");
        if (!row.is_number_integer() || row.get<long long>() < 0 ||
            row.get<long long>() >= static_cast<long long>(FillMaterials().size()))
            throw TBadField{"material.row"};
        r.fields.materialIndex = row.get<int>();
        r.fields.materialText.clear();
    } else {
        r.fields.materialIndex = -1;
        r.fields.materialText = Text(material, "velocity", "material.");
    }
    const std::string lang = Text(run, "language");
    r.langIndex = -1;
    for (int i = 0; i < 2; ++i)
        if (lang == LangCodes[i])
            r.langIndex = i;
    if (r.langIndex < 0)
        throw TBadField{"language"};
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
        if (!value.is_number())
            throw TBadField{std::string("best.") + b.name};
        take.*b.value = value.get<double>();
    }
    // Version 1 has neither: the group of runs added one by one, no note.
    if (run.contains("group")) {
        const json& group = run.at("group");
        if (!group.is_number_integer() || group.get<long long>() < 0)
            throw TBadField{"group"};
        take.Group = group.get<std::size_t>();
    }
    if (run.contains("note"))
        take.Note = Text(run, "note");
    return take;
}

// The line and column, in characters from 1, of a byte offset.
void Position(std::string_view bytes, std::size_t offset, std::size_t& line, std::size_t& column) {
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
}

TSetRefusal Refused(TSetRefusal::Kind kind, std::size_t run = 0) {
    TSetRefusal refusal;
    refusal.kind = kind;
    refusal.run = run;
    return refusal;
}

std::string Filled(std::string text, const std::string& first, const std::string& second = {},
                   const std::string& third = {}) {
    for (const auto& [mark, value] :
         {std::pair{"%1", first}, std::pair{"%2", second}, std::pair{"%3", third}})
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, 2, value);
    return text;
}

// Reads a set file's JSON as it is parsed, keeping of it only what a set is made of: each run
// is made into its entry as soon as its text ends, and members the reader does not know are
// passed over unkept, so that memory follows the runs, not the file's text. Refuses nesting
// deeper than any set needs, and stops when asked.
class TSetReader final : public nlohmann::json_sax<json> {
public:
    explicit TSetReader(std::stop_token stop) : stop_(std::move(stop)) {}

    bool null() override { return Value(nullptr); }
    bool boolean(bool value) override { return Value(value); }
    bool number_integer(number_integer_t value) override { return Value(value); }
    bool number_unsigned(number_unsigned_t value) override { return Value(value); }
    bool number_float(number_float_t value, const string_t&) override { return Value(value); }
    bool string(string_t& value) override { return Value(std::move(value)); }
    bool binary(binary_t&) override { return Value(nullptr); }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        if (!Step())
            return false;
        if (skipFrom_ != 0)
            return true;
        if (headFrom_ != 0) {
            headKey_ = std::move(name);
            return true;
        }
        // Only the members a set is read from are kept, at the levels they stand at.
        if (depth_ == 1) {
            skipNext_ = name != "format" && name != "version" && name != "runs" && !IsHead(name);
            topKey_ = name;
        } else if (depth_ >= 3) {
            skipNext_ = !KnownRunMember(name);
            key_ = std::move(name);
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        // The library tells a number too large for a double by this id.
        constexpr int NumberOverflow = 406;
        error_ = position;
        if (error.id == NumberOverflow) {
            outOfRange_ = true;
            // At the number's first character, not past its last.
            error_ = position >= token.size() ? position - token.size() + 1 : 0;
        }
        return false;
    }

    std::variant<TSetFileContents, TSetRefusal> Outcome(std::string_view bytes) {
        using Kind = TSetRefusal::Kind;
        TSetRefusal refusal;
        if (cancelled_)
            return Refused(Kind::Cancelled);
        if (tooDeep_)
            error_ = TooDeepAt(bytes) + 1;
        if (error_) {
            refusal.kind = tooDeep_      ? Kind::TooDeep
                           : outOfRange_ ? Kind::NumberOutOfRange
                                         : Kind::NotJson;
            // The byte the parser stopped at, counted from 1.
            Position(bytes, *error_ == 0 ? 0 : *error_ - 1, refusal.line, refusal.column);
            return refusal;
        }
        if (!rootObject_ || format_ != FormatName || !version_.is_number_integer() ||
            version_.get<long long>() < 1)
            return refusal;
        if (version_.get<long long>() > SetFileVersion) {
            refusal.kind = Kind::Newer;
            refusal.version = version_.get<long long>();
            return refusal;
        }
        if (!runsArray_)
            return refusal;
        if (badRun_)
            return *badRun_;
        TSetFileContents contents;
        TSetContents& set = contents.set;
        if (const auto groups = heads_.find("groups"); groups != heads_.end()) {
            if (!groups->second.is_array())
                return BadSetField("groups");
            for (const json& series : groups->second) {
                if (!series.is_string())
                    return BadSetField("groups");
                set.groups.push_back({series.get<std::string>()});
            }
        }
        if (const auto assumptions = heads_.find("assumptions"); assumptions != heads_.end()) {
            auto read = ReadAssumptions(assumptions->second);
            if (const auto* field = std::get_if<std::string>(&read))
                return BadSetField(*field);
            set.assumptions = std::get<TCheckAssumptions>(read);
        }
        // The windows' own: what is no text is theirs to do without.
        if (const auto session = heads_.find("session");
            session != heads_.end() && session->second.is_object())
            for (const auto& [name, text] : session->second.items())
                if (text.is_string())
                    contents.session.emplace(name, text.get<std::string>());
        for (std::size_t k = 0; k < takes_.size(); ++k)
            if (takes_[k].Group >= set.groups.size()) {
                TSetRefusal bad = Refused(Kind::BadRun, k + 1);
                bad.detail = "group";
                return bad;
            }
        set.takes = std::move(takes_);
        return contents;
    }

private:
    // The offset of the bracket that goes deeper than a set file may: the parser tells no
    // position to what it hands its values to.
    static std::size_t TooDeepAt(std::string_view bytes) {
        std::size_t depth = 0;
        bool text = false, escaped = false;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (text) {
                escaped = !escaped && c == '\\';
                text = escaped || c != '"';
            } else if (c == '"') {
                text = true;
            } else if ((c == '[' || c == '{') && ++depth > SetFileDeepest) {
                return i;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return bytes.size();
    }

    static TSetRefusal BadSetField(std::string field) {
        TSetRefusal refusal = Refused(TSetRefusal::Kind::BadSetField);
        refusal.detail = std::move(field);
        return refusal;
    }

    // The set's own members beside its runs, small enough to be read whole.
    static bool IsHead(const std::string& name) {
        return name == "assumptions" || name == "groups" || name == "session";
    }

    // Puts value into the set's own member being read, under the key just read.
    json& HeadPlace(json value) {
        json& into = *headOpen_.back();
        if (into.is_array()) {
            into.push_back(std::move(value));
            return into.back();
        }
        return into[headKey_] = std::move(value);
    }

    static bool KnownRunMember(const std::string& name) {
        static const auto known = [] {
            std::vector<std::string> names = {
                "fields",        "material", "language", "decimalSeparator",
                "timeSeparator", "time",     "best",     "row",
                "velocity",      "group",    "note"};
            for (const auto& f : FieldNames)
                names.emplace_back(f.name);
            for (const auto& b : BestNames)
                names.emplace_back(b.name);
            return names;
        }();
        return std::find(known.begin(), known.end(), name) != known.end();
    }

    // Counts an event; false once a stop is asked for, which ends the parse.
    bool Step() {
        constexpr unsigned CheckEvery = 4096;
        if (++events_ % CheckEvery == 0 && stop_.stop_requested()) {
            cancelled_ = true;
            return false;
        }
        return true;
    }

    bool Value(json value) {
        if (!Step())
            return false;
        if (skipFrom_ != 0)
            return true;
        if (std::exchange(skipNext_, false))
            return true;
        if (headFrom_ != 0) {
            HeadPlace(std::move(value));
            return true;
        }
        if (depth_ == 1) {
            if (topKey_ == "format")
                format_ = std::move(value);
            else if (topKey_ == "version")
                version_ = std::move(value);
            else if (IsHead(topKey_))
                heads_[topKey_] = std::move(value);
            else
                runsArray_ = false; // "runs" that is no list
        } else if (depth_ == 2 && inRuns_) {
            run_ = std::move(value);
            TakeRun();
        } else if (depth_ >= 3) {
            Place(std::move(value));
        }
        return true;
    }

    // Puts value into the run being read, under the key just read.
    json& Place(json value) { return (*open_.back())[key_] = std::move(value); }

    bool Open(json container) {
        if (!Step())
            return false;
        if (++depth_ > SetFileDeepest) {
            tooDeep_ = true;
            return false;
        }
        if (skipFrom_ != 0)
            return true;
        const bool object = container.is_object();
        if (std::exchange(skipNext_, false)) {
            skipFrom_ = depth_;
        } else if (headFrom_ != 0) {
            // The set's own members hold values, or lists or objects of values: nothing
            // deeper is read.
            if (depth_ > headFrom_ + 1) {
                HeadPlace(json());
                skipFrom_ = depth_;
            } else {
                headOpen_.push_back(&HeadPlace(std::move(container)));
            }
        } else if (depth_ == 2 && IsHead(topKey_)) {
            headFrom_ = depth_;
            head_ = std::move(container);
            headOpen_ = {&head_};
        } else if (depth_ == 1) {
            rootObject_ = object;
            if (!object)
                skipFrom_ = depth_;
        } else if (depth_ == 2) {
            if (topKey_ == "runs" && !object) {
                // Runs read before, under a key that came twice, give way as the library's
                // own reading would have them.
                inRuns_ = runsArray_ = true;
                takes_.clear();
                badRun_.reset();
                runCount_ = 0;
            } else {
                if (topKey_ == "runs")
                    runsArray_ = false;
                else
                    (topKey_ == "format" ? format_ : version_) = std::move(container);
                skipFrom_ = depth_;
            }
        } else if (!object || depth_ > RunDeepest) {
            // A run is an object of objects of values: nothing in a list or deeper is read,
            // and what stands there is kept empty.
            if (depth_ == 3) {
                run_ = std::move(container);
                TakeRun();
            } else {
                Place(json());
            }
            skipFrom_ = depth_;
        } else if (depth_ == 3) {
            run_ = std::move(container);
            open_.push_back(&run_);
        } else {
            open_.push_back(&Place(std::move(container)));
        }
        return true;
    }

    bool Close() {
        if (!Step())
            return false;
        if (skipFrom_ != 0) {
            if (depth_-- == skipFrom_)
                skipFrom_ = 0;
            return true;
        }
        if (headFrom_ != 0) {
            headOpen_.pop_back();
            if (depth_ == headFrom_) {
                heads_[topKey_] = std::move(head_);
                headFrom_ = 0;
            }
        } else if (depth_ >= 3) {
            open_.pop_back();
            if (depth_ == 3)
                TakeRun();
        } else if (depth_ == 2) {
            inRuns_ = false;
        }
        --depth_;
        return true;
    }

    void TakeRun() {
        ++runCount_;
        if (badRun_)
            return;
        try {
            takes_.push_back(ReadRun(run_));
        } catch (const TBadField& bad) {
            badRun_ = Refused(TSetRefusal::Kind::BadRun, runCount_);
            badRun_->detail = bad.name;
            takes_.clear();
        }
        run_ = json();
    }

    // The level of a run's fields, material and best mode, under the file and its runs.
    static constexpr std::size_t RunDeepest = 4;

    std::stop_token stop_;
    unsigned events_ = 0;
    bool cancelled_ = false;
    std::size_t depth_ = 0;
    // The level of the value being passed over, 0 when none is.
    std::size_t skipFrom_ = 0;
    bool skipNext_ = false;
    std::string topKey_, key_;
    bool rootObject_ = false, runsArray_ = false, inRuns_ = false;
    json format_, version_;
    json run_;
    std::vector<json*> open_;
    std::size_t runCount_ = 0;
    std::vector<TTakes> takes_;
    std::optional<TSetRefusal> badRun_;
    // The set's own members, read whole: the one being read, from its level, and its open
    // lists and objects.
    std::map<std::string, json> heads_;
    std::size_t headFrom_ = 0;
    json head_;
    std::vector<json*> headOpen_;
    std::string headKey_;
    std::optional<std::size_t> error_;
    bool tooDeep_ = false, outOfRange_ = false;
};

} // namespace

namespace {

// JSON text indented as a member at the given level of the file.
std::string Nested(const json& value, int level) {
    // Texts that are not UTF-8 cannot have made a run; they would only stop the save.
    const std::string text = value.dump(1, '\t', false, json::error_handler_t::replace);
    const std::string indent(static_cast<std::size_t>(level), '\t');
    std::string nested;
    nested.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        nested += c;
        if (c == '\n')
            nested += indent;
    }
    return nested;
}

} // namespace

std::string SetRunText(const TTakes& take) {
    // Indented as an entry of the file's list of runs.
    return "\t\t" + Nested(RunJson(take), 2);
}

std::string SetFileBytes(const TSetContents& set, const std::vector<std::string>& runTexts,
                         const TSessionTexts& session) {
    std::size_t size = 1024;
    for (const std::string& run : runTexts)
        size += run.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    bytes += "{\n\t\"format\": \"";
    bytes += FormatName;
    bytes += "\",\n\t\"version\": " + std::to_string(SetFileVersion) + ",\n\t\"assumptions\": ";
    bytes += Nested(AssumptionsJson(set.assumptions), 1);
    // The group of runs added one by one is always the first, and not written.
    json groups = json::array();
    for (std::size_t i = 1; i < set.groups.size(); ++i)
        groups.push_back(set.groups[i].series);
    bytes += ",\n\t\"groups\": " + Nested(groups, 1);
    if (!session.empty())
        bytes += ",\n\t\"session\": " + Nested(json(session), 1);
    bytes += ",\n\t\"runs\": [";
    for (std::size_t i = 0; i < runTexts.size(); ++i) {
        bytes += i ? ",\n" : "\n";
        bytes += runTexts[i];
    }
    bytes += runTexts.empty() ? "]\n}\n" : "\n\t]\n}\n";
    return bytes;
}

std::string SetFileBytes(const TSetContents& set, const TSessionTexts& session) {
    std::vector<std::string> runTexts;
    runTexts.reserve(set.takes.size());
    for (const TTakes& take : set.takes)
        runTexts.push_back(SetRunText(take));
    return SetFileBytes(set, runTexts, session);
}

std::optional<std::string> SaveSetFile(const std::filesystem::path& path, const TSetContents& set,
                                       std::stop_token stop) {
    return WriteFileReplacing(path, SetFileBytes(set), std::move(stop));
}

std::variant<TSetFileContents, TSetRefusal> ParseSetFile(std::string_view bytes,
                                                         std::stop_token stop) {
    if (bytes.size() > SetFileMostBytes)
        return Refused(TSetRefusal::Kind::TooLarge);
    TSetReader reader(std::move(stop));
    json::sax_parse(bytes, &reader);
    return reader.Outcome(bytes);
}

std::optional<TSetRefusal> CheckSetRuns(std::vector<TTakes>& takes, const TRunControl& control) {
    TNoLog noLog;
    for (std::size_t k = 0; k < takes.size(); ++k) {
        if (control.stop.stop_requested())
            return Refused(TSetRefusal::Kind::Cancelled);
        TTakes& take = takes[k];
        const TSolveRun run = Replay(take.Recipe, noLog, {control.stop, {}});
        if (run.failure == RunFailureKind::Cancelled)
            return Refused(TSetRefusal::Kind::Cancelled);
        const TModeBest stored = BestOf(take), made = run.best;
        const bool same = stored.pogreshnost == made.pogreshnost && stored.alpha == made.alpha &&
                          stored.h == made.h && stored.delta == made.delta &&
                          stored.V2 == made.V2 && stored.V3 == made.V3 && stored.t == made.t;
        if (!run.Succeeded() || !same) {
            return Refused(TSetRefusal::Kind::NotReproduced, k + 1);
        }
        TTakes checked = MakeTake(run, take.Recipe.langIndex, take.Recipe.locale);
        checked.Group = take.Group;
        checked.Note = std::move(take.Note);
        take = std::move(checked);
        if (control.onProgress)
            control.onProgress(
                {static_cast<double>(k + 1) / static_cast<double>(takes.size()), k + 1});
    }
    return std::nullopt;
}

namespace {

// The bytes of a file, or why they cannot be had. A pipe or a device is read as its bytes
// come, waiting a tenth of a second at a time for them, so that a stop request ends a wait for
// a writer that never comes; no more is read than a set file may hold.
std::variant<std::string, TSetRefusal> ReadBytes(const std::filesystem::path& path,
                                                 const std::stop_token& stop) {
    const auto failed = [](int error) {
        TSetRefusal refusal = Refused(TSetRefusal::Kind::CannotRead);
        refusal.detail = std::generic_category().message(error);
        return refusal;
    };
    TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat seen {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &seen) != 0)
        return failed(errno);
    if (S_ISDIR(seen.st_mode))
        return failed(EISDIR);
    if (S_ISREG(seen.st_mode) && static_cast<std::uintmax_t>(seen.st_size) > SetFileMostBytes)
        return Refused(TSetRefusal::Kind::TooLarge);
    std::string bytes;
    if (S_ISREG(seen.st_mode))
        bytes.reserve(static_cast<std::size_t>(seen.st_size));
    std::vector<char> piece(std::size_t{1} << 20);
    for (;;) {
        if (stop.stop_requested())
            return Refused(TSetRefusal::Kind::Cancelled);
        // A pipe no writer has opened yet reads as ended: wait for its first bytes instead.
        pollfd ready{fd.Get(), POLLIN, 0};
        if (::poll(&ready, 1, 100) == 0)
            continue;
        const ssize_t got = ::read(fd.Get(), piece.data(), piece.size());
        if (got == 0)
            return bytes;
        if (got < 0 && errno != EAGAIN && errno != EINTR)
            return failed(errno);
        bytes.append(piece.data(), static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (bytes.size() > SetFileMostBytes)
            return Refused(TSetRefusal::Kind::TooLarge);
    }
}

} // namespace

std::variant<TSetFileContents, TSetRefusal> ParseSetFileAt(const std::filesystem::path& path,
                                                           std::stop_token stop) {
    auto bytes = ReadBytes(path, stop);
    if (auto* refusal = std::get_if<TSetRefusal>(&bytes))
        return std::move(*refusal);
    return ParseSetFile(std::get<std::string>(bytes), stop);
}

std::optional<std::size_t> CountSetRuns(const std::filesystem::path& path) {
    const auto parsed = ParseSetFileAt(path);
    if (const auto* contents = std::get_if<TSetFileContents>(&parsed))
        return contents->set.takes.size();
    return std::nullopt;
}

std::variant<TSetFileContents, TSetRefusal> ReadSetFile(const std::filesystem::path& path,
                                                        const TRunControl& control) {
    auto parsed = ParseSetFileAt(path, control.stop);
    if (auto* contents = std::get_if<TSetFileContents>(&parsed))
        if (auto refusal = CheckSetRuns(contents->set.takes, control))
            return *refusal;
    return parsed;
}

std::string SetRefusalText(const TSetRefusal& refusal, const TLang& lang) {
    const auto& S = lang.SetFile;
    using Kind = TSetRefusal::Kind;
    std::string reason;
    switch (refusal.kind) {
    case Kind::CannotRead:
        reason = Filled(S[TSetFileText::Unreadable], refusal.detail);
        break;
    case Kind::NotJson:
        reason = Filled(S[TSetFileText::NotJson], std::to_string(refusal.line),
                        std::to_string(refusal.column));
        break;
    case Kind::NumberOutOfRange:
        reason = Filled(S[TSetFileText::NumberOutOfRange], std::to_string(refusal.line),
                        std::to_string(refusal.column));
        break;
    case Kind::TooDeep:
        reason = Filled(S[TSetFileText::TooDeep], std::to_string(refusal.line),
                        std::to_string(refusal.column), std::to_string(SetFileDeepest));
        break;
    case Kind::TooLarge:
        reason = Filled(S[TSetFileText::TooLarge], std::to_string(SetFileMostBytes >> 20));
        break;
    case Kind::NotASet:
        reason = S[TSetFileText::NotASetFile];
        break;
    case Kind::Newer:
        reason = Filled(S[TSetFileText::Newer], std::to_string(refusal.version));
        break;
    case Kind::BadRun:
        reason = Filled(S[TSetFileText::BadField], std::to_string(refusal.run), refusal.detail);
        break;
    case Kind::BadSetField:
        reason = S[TSetFileText::NotASetFile] + " (" + refusal.detail + ")";
        break;
    case Kind::NotReproduced:
        reason = Filled(S[TSetFileText::NotReproduced], std::to_string(refusal.run));
        break;
    case Kind::Cancelled:
        reason = lang.Progress[TProgress::Cancelled];
        break;
    }
    return S[TSetFileText::NotOpened] + reason;
}

} // namespace quillmar
