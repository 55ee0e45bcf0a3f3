// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "SetContents.h"
#include "SetRefusal.h"
#include "base/FileError.h"
#include "base/StdCompat.h"
#include "solver/RunControl.h"

namespace quillmar {

// The set file (.quillmar): UTF-8 JSON holding each run's recipe and its best mode at full
// precision, so that a reopened run is made again and checked against what it gave, with its
// group, note and the assumptions its check and plan rest on (each distinct set of them written
// once, the runs referring to it), and the assumptions of the next run. The README describes its
// fields. Version 2 kept one set of assumptions for the whole set: every run of it rests on
// them. Version 1 had no groups, notes or assumptions: its runs are read into the group of runs
// added one by one, with no note, under the default assumptions.
constexpr int SetFileVersion = 3;

// Texts by name that the autosave keeps beside the set for the windows (their sizes, the
// fields' texts): the core stores them as they are and reads nothing into them.
using TSessionTexts = std::map<std::string, std::string>;

// What a set file holds: the set, and the session's texts an autosave keeps (none in a file
// the user saves).
struct TSetFileContents {
    TSetContents set;
    TSessionTexts session;
};

std::string SetFileBytes(const TSetContents& set, const TSessionTexts& session = {});
// The text of one run in the file, its assumptions referred to by their index among the
// set's (SetRunAssumptions gives each run's), and the file made of such texts and of the set's
// own fields (its runs are read for their assumptions alone): for a writer that keeps the
// texts of runs it wrote before. A run's index depends on the runs before it alone.
std::string SetRunText(const TTakes& take, std::size_t assumptions);
std::vector<std::size_t> SetRunAssumptions(const std::vector<TTakes>& takes);
std::string SetFileBytes(const TSetContents& set, const std::vector<std::string>& runTexts,
                         const TSessionTexts& session = {});

// Writes the set file through the safe file writer; returns the system's error. A stop
// request abandons a wait for a pipe's reader or for room in the pipe.
std::optional<TFileError> SaveSetFile(const std::filesystem::path& path, const TSetContents& set,
                                      std::stop_token stop = {});

// The set a set file holds, its runs with their stored best modes, not yet made again. A stop
// request ends the reading with Cancelled.
std::variant<TSetFileContents, TSetRefusal> ParseSetFile(std::string_view bytes,
                                                         std::stop_token stop = {});

// The same, for the file at path; reading a pipe or a device waits for its bytes a tenth of a
// second at a time, so a stop request ends any wait.
std::variant<TSetFileContents, TSetRefusal> ParseSetFileAt(const std::filesystem::path& path,
                                                           std::stop_token stop = {});

// Makes each run again, on `jobs` threads (one per core when 0), for its result alone, and
// checks that it reproduces the stored one (ReproducedTake); each checked entry gets what its
// run gives, keeping the stored figures, its group and note. Stops at the first run that does
// not reproduce, which the refusal names whatever the threads, or when asked to. Progress
// reports the share of runs made and the count of runs checked.
std::optional<TSetRefusal> CheckSetRuns(std::vector<TTakes>& takes, const TRunControl& control = {},
                                        std::size_t jobs = 0);

// The number of runs a set file holds, not checked; empty when the file is refused.
std::optional<std::size_t> CountSetRuns(const std::filesystem::path& path);

// Reads, parses and checks a set file, its runs made again on `jobs` threads (one per core
// when 0).
std::variant<TSetFileContents, TSetRefusal> ReadSetFile(const std::filesystem::path& path,
                                                        const TRunControl& control = {},
                                                        std::size_t jobs = 0);

} // namespace quillmar
