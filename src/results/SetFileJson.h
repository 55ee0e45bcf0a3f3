// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "Takes.h"
#include "solver/ModeCheck.h"

// The set file's members as JSON, both ways: a run, the assumptions of the next run and those
// the runs rest on. For the set file's writer and reader only.
namespace quillmar::setfile {

// Members keep the order they are written in, the order the README documents.
using json = nlohmann::ordered_json;

constexpr std::string_view FormatName = "quillmar-set";

json AssumptionsJson(const TCheckAssumptions& a);
// The assumptions a file's object gives over the defaults; a member it lacks keeps its
// default. Names the member that is not a number in its range, under `path`.
std::variant<TCheckAssumptions, std::string> ReadAssumptions(const json& object,
                                                             std::string_view path = "assumptions");

// The distinct assumptions runs rest on, each once in the order first met, and the index among
// them of each run's: what a file writes once and its runs refer to, so that a hundred thousand
// runs of one job write their assumptions once.
struct TAssumptionSets {
    std::vector<const TCheckAssumptions*> sets;
    std::vector<std::size_t> ofRun;
};
TAssumptionSets DistinctAssumptions(const std::vector<TTakes>& takes);
json AssumptionSetsJson(const TAssumptionSets& sets);
// The list a file's "assumptionSets" holds, each a share of its own; names the member at fault.
std::variant<std::vector<TSharedAssumptions>, std::string> ReadAssumptionSets(const json& list);

// The run, its assumptions referred to by their index among the file's sets.
json RunJson(const TTakes& take, std::size_t assumptions);
// Whether a member of this name stands in a run, at any of its levels.
bool IsRunMember(const std::string& name);

// Thrown while reading one run: names the field at fault.
struct TBadField {
    std::string name;
};

// The run a file's object gives; throws TBadField. Its assumptions are the defaults: they are
// the file's to give (ReadAssumptionsIndex).
TTakes ReadRun(const json& run);
// The index of the run's assumptions among the file's sets; nothing for a run of a version
// that kept the set's alone. Throws TBadField.
std::optional<std::size_t> ReadAssumptionsIndex(const json& run);

} // namespace quillmar::setfile
