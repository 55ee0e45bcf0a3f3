// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "Takes.h"
#include "solver/ModeCheck.h"

// The set file's members as JSON, both ways: a run and the set's assumptions. For the set
// file's writer and reader only.
namespace quillmar::setfile {

// Members keep the order they are written in, the order the README documents.
using json = nlohmann::ordered_json;

constexpr std::string_view FormatName = "quillmar-set";

json AssumptionsJson(const TCheckAssumptions& a);
// The assumptions a file's object gives over the defaults; a member it lacks keeps its
// default. Names the member that is not a number in its range.
std::variant<TCheckAssumptions, std::string> ReadAssumptions(const json& object);

json RunJson(const TTakes& take);
// Whether a member of this name stands in a run, at any of its levels.
bool IsRunMember(const std::string& name);

// Thrown while reading one run: names the field at fault.
struct TBadField {
    std::string name;
};

// The run a file's object gives; throws TBadField.
TTakes ReadRun(const json& run);

} // namespace quillmar::setfile
