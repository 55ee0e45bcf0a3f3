// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetFile.h"

#include <utility>

#include "SetFileJson.h"
#include "base/FileReplace.h"

namespace quillmar {

namespace {

using namespace setfile;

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

std::string SetRunText(const TTakes& take, std::size_t assumptions) {
    // Indented as an entry of the file's list of runs.
    return "\t\t" + Nested(RunJson(take, assumptions), 2);
}

std::vector<std::size_t> SetRunAssumptions(const std::vector<TTakes>& takes) {
    return DistinctAssumptions(takes).ofRun;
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
    bytes += Nested(AssumptionsJson(set.nextAssumptions), 1);
    // The group of runs added one by one is always the first, and not written.
    json groups = json::array();
    for (std::size_t i = 1; i < set.groups.size(); ++i)
        groups.push_back(set.groups[i].series);
    bytes += ",\n\t\"groups\": " + Nested(groups, 1);
    bytes +=
        ",\n\t\"assumptionSets\": " + Nested(AssumptionSetsJson(DistinctAssumptions(set.takes)), 1);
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
    const std::vector<std::size_t> assumptions = SetRunAssumptions(set.takes);
    for (std::size_t k = 0; k < set.takes.size(); ++k)
        runTexts.push_back(SetRunText(set.takes[k], assumptions[k]));
    return SetFileBytes(set, runTexts, session);
}

std::optional<TFileError> SaveSetFile(const std::filesystem::path& path, const TSetContents& set,
                                      std::stop_token stop) {
    return WriteFileReplacing(path, SetFileBytes(set), std::move(stop));
}

} // namespace quillmar
