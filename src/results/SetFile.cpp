// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "FileReplace.h"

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
    if (r.locale.decimalSeparator.empty())
        throw TBadField{"decimalSeparator"};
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

std::string Filled(std::string text, const std::string& first, const std::string& second = {}) {
    for (const auto& [mark, value] : {std::pair{"%1", first}, std::pair{"%2", second}})
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, 2, value);
    return text;
}

} // namespace

std::string SetRunText(const TTakes& take) {
    // Texts that are not UTF-8 cannot have made a run; they would only stop the save.
    const std::string text = RunJson(take).dump(1, '\t', false, json::error_handler_t::replace);
    // Indented as an entry of the file's list of runs.
    std::string nested = "\t\t";
    for (const char c : text) {
        nested += c;
        if (c == '\n')
            nested += "\t\t";
    }
    return nested;
}

std::string SetFileBytes(const std::vector<std::string>& runTexts) {
    std::size_t size = 64;
    for (const std::string& run : runTexts)
        size += run.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    bytes += "{\n\t\"format\": \"";
    bytes += FormatName;
    bytes += "\",\n\t\"version\": " + std::to_string(SetFileVersion) + ",\n\t\"runs\": [";
    for (std::size_t i = 0; i < runTexts.size(); ++i) {
        bytes += i ? ",\n" : "\n";
        bytes += runTexts[i];
    }
    bytes += runTexts.empty() ? "]\n}\n" : "\n\t]\n}\n";
    return bytes;
}

std::string SetFileBytes(const std::vector<TTakes>& takes) {
    std::vector<std::string> runTexts;
    runTexts.reserve(takes.size());
    for (const TTakes& take : takes)
        runTexts.push_back(SetRunText(take));
    return SetFileBytes(runTexts);
}

std::optional<std::string> SaveSetFile(const std::filesystem::path& path,
                                       const std::vector<TTakes>& takes, std::stop_token stop) {
    return WriteFileReplacing(path, SetFileBytes(takes), std::move(stop));
}

std::variant<std::vector<TTakes>, TSetRefusal> ParseSetFile(std::string_view bytes) {
    TSetRefusal refusal;
    json file;
    try {
        file = json::parse(bytes);
    } catch (const json::parse_error& e) {
        refusal.kind = TSetRefusal::Kind::NotJson;
        // The byte the parser stopped at, counted from 1.
        Position(bytes, e.byte == 0 ? 0 : e.byte - 1, refusal.line, refusal.column);
        return refusal;
    }
    if (!file.is_object() || file.value("format", json()) != FormatName ||
        !file.contains("version") || !file.at("version").is_number_integer() ||
        file.at("version").get<long long>() < 1)
        return refusal;
    if (file.at("version").get<long long>() > SetFileVersion) {
        refusal.kind = TSetRefusal::Kind::Newer;
        refusal.version = file.at("version").get<long long>();
        return refusal;
    }
    if (!file.contains("runs") || !file.at("runs").is_array())
        return refusal;
    std::vector<TTakes> takes;
    const json& runs = file.at("runs");
    takes.reserve(runs.size());
    for (std::size_t k = 0; k < runs.size(); ++k) {
        try {
            takes.push_back(ReadRun(runs[k]));
        } catch (const TBadField& bad) {
            refusal.kind = TSetRefusal::Kind::BadRun;
            refusal.run = k + 1;
            refusal.detail = bad.name;
            return refusal;
        }
    }
    return takes;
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
        take = MakeTake(run, take.Recipe.langIndex, take.Recipe.locale);
        if (control.onProgress)
            control.onProgress(
                {static_cast<double>(k + 1) / static_cast<double>(takes.size()), k + 1});
    }
    return std::nullopt;
}

namespace {

std::variant<std::vector<TTakes>, TSetRefusal> ParseSetFileAt(const std::filesystem::path& path) {
    std::error_code folder;
    if (std::filesystem::is_directory(path, folder)) {
        TSetRefusal refusal = Refused(TSetRefusal::Kind::CannotRead);
        refusal.detail = std::make_error_code(std::errc::is_a_directory).message();
        return refusal;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        TSetRefusal refusal = Refused(TSetRefusal::Kind::CannotRead);
        refusal.detail = std::generic_category().message(errno);
        return refusal;
    }
    return ParseSetFile(bytes);
}

} // namespace

std::optional<std::size_t> CountSetRuns(const std::filesystem::path& path) {
    const auto parsed = ParseSetFileAt(path);
    if (const auto* takes = std::get_if<std::vector<TTakes>>(&parsed))
        return takes->size();
    return std::nullopt;
}

std::variant<std::vector<TTakes>, TSetRefusal> ReadSetFile(const std::filesystem::path& path,
                                                           const TRunControl& control) {
    auto parsed = ParseSetFileAt(path);
    if (auto* takes = std::get_if<std::vector<TTakes>>(&parsed))
        if (auto refusal = CheckSetRuns(*takes, control))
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
    case Kind::NotASet:
        reason = S[TSetFileText::NotASetFile];
        break;
    case Kind::Newer:
        reason = Filled(S[TSetFileText::Newer], std::to_string(refusal.version));
        break;
    case Kind::BadRun:
        reason = Filled(S[TSetFileText::BadField], std::to_string(refusal.run), refusal.detail);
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
